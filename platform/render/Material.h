#pragma once
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace sp {

// Draw-order values: lower queues draw first. Queues from kQueueTransparent up blend and
// are drawn back to front; below it they are opaque, drawn front to back.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueAlphaTest = 2450;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;

// Which program draws a material: lit by the sun and point lights, plain colour and texture,
// or additive-style glowing particles.
enum class ShaderKind { Lit, Unlit, Particle };
enum class BlendMode { Opaque, Alpha, Additive };

struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 offset{0};
    glm::vec2 scale{1};
};

// A shader choice plus named properties. The lit and unlit programs read "_Color" (the main
// colour), "_TintColor" (a second tint, as particle and sprite-sheet materials use) and
// "_MainTex" (texture, offset, scale); "_Flat" (1: faceted low-poly shading) and
// "_Glossiness" tune the lit one.
class Material {
public:
    static constexpr std::string_view kAssetType = "Material";

    Material() = default;
    explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit);

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool cullBack = true;  // off for quads seen from both sides (sprites, particles)

    // Queue: the shader's default (geometry, or transparent for blended materials) until set.
    int renderQueue() const;
    void setRenderQueue(int queue) { queue_ = queue; }
    bool transparent() const { return blend != BlendMode::Opaque; }

    // Colours. A colour the material has not been given reads as white, which leaves the
    // picture as it is, so "_TintColor" on a material that never set it changes nothing.
    glm::vec4 color(std::string_view property = "_Color") const;
    void setColor(glm::vec4 c) { setColor("_Color", c); }
    void setColor(std::string_view property, glm::vec4 c);
    bool hasColor(std::string_view property) const;

    float getFloat(std::string_view property, float fallback = 0) const;
    void setFloat(std::string_view property, float v);

    // Textures with their offset and scale ("_MainTex" by default).
    std::shared_ptr<Texture> texture(std::string_view property = "_MainTex") const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> t);
    void setTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    glm::vec2 textureOffset(std::string_view property = "_MainTex") const;
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 textureScale(std::string_view property = "_MainTex") const;
    void setTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 mainTextureOffset() const { return textureOffset("_MainTex"); }
    void setMainTextureOffset(glm::vec2 o) { setTextureOffset("_MainTex", o); }
    glm::vec2 mainTextureScale() const { return textureScale("_MainTex"); }
    void setMainTextureScale(glm::vec2 s) { setTextureScale("_MainTex", s); }

    // A copy with every property, named "<name> (Instance)"; what a renderer makes of its
    // shared material the first time an object asks for its own.
    std::shared_ptr<Material> clone() const;

    // Bumped on every change; lets the batching of equal materials stay cheap.
    std::uint64_t version() const { return version_; }

private:
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    int queue_ = -1;
    std::uint64_t version_ = 1;
};

const char* shaderName(ShaderKind k);
bool shaderFromName(std::string_view name, ShaderKind& out);

}  // namespace sp
