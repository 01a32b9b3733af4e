/*
 * Builds each shared fallback asset on the first request and hands out that same instance from
 * then on. The function-local statics are initialised once even if threads race for the first
 * call, and hold their reference until the program exits.
 */
#include "platform/render/BuiltinAssets.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Texture.h"

namespace sp::builtin {

const std::shared_ptr<Mesh>& quadMesh() {
    static const std::shared_ptr<Mesh> m = shapes::quad();
    return m;
}

const std::shared_ptr<Material>& spriteMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto s = std::make_shared<Material>("Sprite", ShaderKind::Unlit);
        s->blend = BlendMode::Alpha;
        // A sprite flipped on one axis has its winding reversed, so back-face culling could make
        // it vanish.
        s->cullBack = false;
        return s;
    }();
    return m;
}

const std::shared_ptr<Material>& particleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto s = std::make_shared<Material>("Particle", ShaderKind::Particle);
        s->setTexture(textures::softDot());
        return s;
    }();
    return m;
}

const std::shared_ptr<Texture>& whiteTexture() {
    static const std::shared_ptr<Texture> t = textures::solid({1, 1, 1, 1});
    return t;
}

}  // namespace sp::builtin
