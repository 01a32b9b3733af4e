#pragma once
#include <string>

namespace sp {

// Registers the renderer's component types and the loaders of its asset types: "Mesh"
// (procedural shapes by name), "Texture" (procedural by name, else content/textures/NAME.png),
// "Sprite" (a sprite over the texture of that name) and "Material" (content/materials/
// NAME.yaml).
void registerRenderTypes();

}  // namespace sp
