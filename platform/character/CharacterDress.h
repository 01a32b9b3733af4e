#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/character/CharacterBuilder.h"

namespace sp {

class Material;
class Mesh;

// The park's own look for character parts: each part gets a MeshFilter and MeshRenderer with a
// low-poly mesh of its shape, placed at the shape's offset from the joint, in a flat-shaded
// lit material of its colour. Meshes are shared per shape and materials per colour, so a crowd
// of characters draws from a handful of each.
void dressCharacterPart(SceneObject& part, const PartShape& shape);

// dressCharacterPart as a builder hook.
CharacterBuilder::Dress characterDress();

// The shared mesh of a shape (offset baked in) and the shared material of a colour.
std::shared_ptr<Mesh> characterPartMesh(const PartShape& shape);
std::shared_ptr<Material> characterMaterial(glm::vec4 color);

}  // namespace sp
