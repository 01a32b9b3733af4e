#pragma once

namespace sp {

class World;

// A contact sheet of the park's characters: one figure per action of the humanoid, the horse
// and the shark in a grid on the lawn, each held mid-action with its name under it, so a
// single screenshot shows whether every clip reads as what it is. Built by code, into `world`
// as its current scene.
void buildCharacterSheet(World& world);

}  // namespace sp
