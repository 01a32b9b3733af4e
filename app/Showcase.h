#pragma once

namespace sp {

class World;

// The scene that shows what the engine draws: lit primitives on a lawn in the sun's shadow,
// a slide extruded along a curve, a point light, fog, scrolling water, a sprite, a fountain
// of particles and a UI panel with text, a filling bar, a slider and buttons. Built by code,
// into `world` as its current scene.
void buildShowcase(World& world);

}  // namespace sp
