/*
 * Turns YAML text into a Material, stopping at the first mistake. parseMaterial() builds the
 * document and an empty material, readMaterial() walks the top-level settings, and readVec() and
 * readTexture() handle the nested values. Each reader returns false with the message already in
 * error, so callers just pass the failure up. Textures are loaded during the walk. A failure can
 * leave the material half filled, which does no harm because parseMaterial() then drops it.
 */
#include "platform/render/MaterialFile.h"

#include "platform/core/Assets.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {

namespace {

// The position comes from the node passed in, so callers hand over the key or value at fault
// rather than the map around it.
std::string at(const std::string& source, const yaml::Node& n) {
    return yaml::where(source, n.mark()) + ": ";
}

// The key's node is kept beside its text so that a message about an unknown key can point at the
// key itself.
struct Entry {
    std::string key;
    yaml::Node keyNode, value;
};

std::vector<Entry> entries(const yaml::Node& map) {
    std::vector<Entry> out;
    for (std::size_t i = 0; i < map.size(); ++i)
        out.push_back({map.key(i).text(), map.key(i), map.value(i)});
    return out;
}

template <int N>
bool readVec(const yaml::Node& n, glm::vec<N, float>& out, const std::string& source,
             std::string& error, const char* what) {
    // The length must match exactly: a colour written [1, 0.6, 0.1] has 3 items where N is 4, so
    // it is refused rather than given a default alpha.
    if (!n.isSequence() || n.size() != N) {
        error = at(source, n) + what + " wants a list of " + std::to_string(N) + " numbers";
        return false;
    }
    for (int i = 0; i < N; ++i) {
        // NaN or infinity in a colour would spread through every pixel lit by it.
        if (!yaml::toNumber(n[i].scalar(), out[i])) {
            error = at(source, n[i]) + what + " wants numbers";
            return false;
        }
    }
    return true;
}

bool readTexture(const std::string& prop, const yaml::Node& pv, Material& m,
                 const std::string& source, std::string& error) {
    // Looked up ahead of the loop because the texture is required, wherever it stands in the map;
    // offset and scale are optional.
    const yaml::Node texName = pv["texture"];
    if (!texName.isScalar()) {
        error = at(source, pv) + prop + " wants { texture: NAME, offset, scale }";
        return false;
    }
    std::string texError;
    auto tex = assets().load<Texture>(texName.text(), texError);
    if (!tex) {
        error = at(source, texName) + texError;
        return false;
    }
    m.setTexture(prop, tex);
    // These defaults stand for whatever the file leaves out: { texture: water, scale: [4, 4] }
    // ends with offset (0, 0) and scale (4, 4).
    glm::vec2 o(0), s(1);
    for (const Entry& t : entries(pv)) {
        if (t.key == "offset") {
            if (!readVec<2>(t.value, o, source, error, "offset")) return false;
        } else if (t.key == "scale") {
            if (!readVec<2>(t.value, s, source, error, "scale")) return false;
        } else if (t.key != "texture") {
            // The texture key was dealt with above, so it passes silently here; a misspelt key
            // such as "ofset" is an error instead of being ignored.
            error = at(source, t.keyNode) + prop + " takes texture, offset and scale, not " + t.key;
            return false;
        }
    }
    m.setTextureOffset(prop, o);
    m.setTextureScale(prop, s);
    return true;
}

bool readMaterial(const yaml::Node& root, Material& m, const std::string& source,
                  std::string& error) {
    if (!root.isMap()) {
        error = at(source, root) + "a material is a map of settings";
        return false;
    }
    // The list returned by entries() lives until the loop ends, which keeps the references to key
    // and value good.
    for (const Entry& entry : entries(root)) {
        const std::string& key = entry.key;
        const yaml::Node& v = entry.value;
        if (key == "shader") {
            // Sets the shader field alone. Blend and cull keep the Material defaults unless the
            // file gives them, whichever shader is named.
            if (!v.isScalar() || !shaderFromName(v.text(), m.shader)) {
                error = at(source, v) + "unknown shader (Lit, Unlit or Particle)";
                return false;
            }
        } else if (key == "blend") {
            const std::string b = v.text();
            if (b == "opaque")
                m.blend = BlendMode::Opaque;
            else if (b == "alpha")
                m.blend = BlendMode::Alpha;
            else if (b == "additive")
                m.blend = BlendMode::Additive;
            else {
                error = at(source, v) + "blend is opaque, alpha or additive";
                return false;
            }
        } else if (key == "cull") {
            const std::string c = v.text();
            if (c != "back" && c != "off") {
                error = at(source, v) + "cull is back or off";
                return false;
            }
            // Only "back" and "off" get this far, so one comparison settles it.
            m.cullBack = c == "back";
        } else if (key == "renderQueue") {
            int q = 0;
            // Negative numbers have to be refused because Material takes a negative queue as
            // unset. Both 0 and 5000 are accepted.
            if (!yaml::toWhole(v.scalar(), q) || q < 0 || q > 5000) {
                error = at(source, v) + "renderQueue wants a whole number from 0 to 5000";
                return false;
            }
            m.setRenderQueue(q);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            if (!v.isMap()) {
                error = at(source, v) + key + " is a map of property names";
                return false;
            }
            // One loop serves all three groups. The key was checked above, so the last branch can
            // only be textures.
            for (const Entry& p : entries(v)) {
                const std::string& prop = p.key;
                const yaml::Node& pv = p.value;
                if (key == "colors") {
                    glm::vec4 c;
                    // The property name goes in as the label, so the message reads like "_Color
                    // wants a list of 4 numbers".
                    if (!readVec<4>(pv, c, source, error, prop.c_str())) return false;
                    m.setColor(prop, c);
                } else if (key == "floats") {
                    float f = 0;
                    if (!yaml::toNumber(pv.scalar(), f)) {
                        error = at(source, pv) + prop + " wants a number";
                        return false;
                    }
                    m.setFloat(prop, f);
                } else if (!readTexture(prop, pv, m, source, error)) {
                    return false;
                }
            }
        } else {
            error = at(source, entry.keyNode) + "unknown material setting " + key;
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Material> parseMaterial(std::string_view text, const std::string& source,
                                        std::string& error) {
    yaml::Error bad;
    auto doc = yaml::Document::parse(text, bad);
    if (!doc) {
        // Text that is not valid YAML has no node to point at, so the position comes from the
        // parser's own error.
        error = yaml::where(source, bad.mark) + ": " + bad.message;
        return nullptr;
    }
    // The name is left empty here; source serves only for messages.
    auto m = std::make_shared<Material>();
    if (!readMaterial(doc->root(), *m, source, error)) return nullptr;
    return m;
}

}  // namespace sp
