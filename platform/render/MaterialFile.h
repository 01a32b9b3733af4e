#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace sp {

// Reads a material written in YAML:
//   shader: Lit                  # Lit, Unlit or Particle
//   blend: opaque                # opaque, alpha or additive
//   renderQueue: 2000            # optional; the blend's default otherwise
//   cull: back                   # back or off
//   colors: { _Color: [1, 0.6, 0.1, 1] }
//   floats: { _Flat: 1 }
//   textures: { _MainTex: { texture: water, offset: [0, 0], scale: [4, 4] } }
// Texture names go through the asset library. On a mistake returns nothing and `error` names
// the source, line and column.
std::shared_ptr<Material> parseMaterial(std::string_view text, const std::string& source,
                                        std::string& error);

}  // namespace sp
