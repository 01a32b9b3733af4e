#pragma once
#include <memory>

namespace sp {
class Mesh;
class Material;
class Texture;

// Engine-owned assets that renderers fall back on; made once, never changed.
namespace builtin {
const std::shared_ptr<Mesh>& quadMesh();
const std::shared_ptr<Material>& spriteMaterial();
const std::shared_ptr<Material>& particleMaterial();
const std::shared_ptr<Texture>& whiteTexture();
}  // namespace builtin
}  // namespace sp
