/*
 * Keeps a material's colours, floats and texture slots in maps keyed by property name, so a
 * property nobody set reads back as a neutral default instead of an error. The property setters
 * raise version_, and reading never adds an entry. The two functions at the end turn shader kinds
 * into names and back.
 */
#include "platform/render/Material.h"

namespace sp {

// A particle material starts out blended and two-sided, so renderQueue() gives 3000 for it where a
// Lit one gives 2000. This happens only at construction: assigning shader later leaves blend and
// cullBack alone.
Material::Material(std::string n, ShaderKind s) : name(std::move(n)), shader(s) {
    if (s == ShaderKind::Particle) {
        blend = BlendMode::Alpha;
        cullBack = false;
    }
}

int Material::renderQueue() const {
    // Any negative queue_ counts as unset, so 0 is a valid explicit queue.
    if (queue_ >= 0) return queue_;
    return transparent() ? kQueueTransparent : kQueueGeometry;
}

glm::vec4 Material::color(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(1) : it->second;
}
void Material::setColor(std::string_view property, glm::vec4 c) {
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), c);
    else
        it->second = c;
    ++version_;
}
bool Material::hasColor(std::string_view property) const { return colors_.count(property) > 0; }

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}
void Material::setFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), v);
    else
        it->second = v;
    ++version_;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    auto it = textures_.find(property);
    // A new slot has offset 0 and scale 1, so texture, offset and scale can be set in any order.
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.texture = std::move(t);
    ++version_;
}
glm::vec2 Material::textureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(0) : it->second.offset;
}
void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.offset = offset;
    ++version_;
}
glm::vec2 Material::textureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(1) : it->second.scale;
}
void Material::setTextureScale(std::string_view property, glm::vec2 scale) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.scale = scale;
    ++version_;
}

std::shared_ptr<Material> Material::clone() const {
    // The maps are copied, but textures are held by shared pointer, so both materials use the same
    // Texture objects.
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    m->version_ = 1;
    return m;
}

const char* shaderName(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit: return "Lit";
        case ShaderKind::Unlit: return "Unlit";
        case ShaderKind::Particle: return "Particle";
    }
    return "Lit";
}

bool shaderFromName(std::string_view n, ShaderKind& out) {
    // A new ShaderKind has to join this list as well as shaderName(), or its name is not
    // recognised. The match is case-sensitive, and out keeps its value when nothing matches.
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Particle})
        if (n == shaderName(k)) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace sp
