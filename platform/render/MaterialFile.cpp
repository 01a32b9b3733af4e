#include "platform/render/MaterialFile.h"

#include <yaml-cpp/yaml.h>

#include <cmath>

#include "platform/core/Assets.h"

namespace sp {

namespace {

std::string at(const std::string& source, const YAML::Node& n) {
    const YAML::Mark m = n.Mark();
    return source + ":" + std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1) + ": ";
}

struct Entry {
    std::string key;
    YAML::Node keyNode, value;
};

// A map's entries as copies (keeping nodes, not references into the iterator).
std::vector<Entry> entries(const YAML::Node& map) {
    std::vector<Entry> out;
    for (YAML::const_iterator it = map.begin(); it != map.end(); ++it) {
        Entry e;
        e.keyNode = it->first;
        e.value = it->second;
        e.key = e.keyNode.Scalar();
        out.push_back(e);
    }
    return out;
}

YAML::Node member(const YAML::Node& map, const char* key) {
    for (const Entry& e : entries(map))
        if (e.key == key) return e.value;
    return YAML::Node(YAML::NodeType::Undefined);
}

template <int N>
bool readVec(const YAML::Node& n, glm::vec<N, float>& out, const std::string& source, std::string& error,
             const char* what) {
    if (!n.IsSequence() || n.size() != N) {
        error = at(source, n) + what + " wants a list of " + std::to_string(N) + " numbers";
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!n[i].IsScalar() || !YAML::convert<float>::decode(n[i], out[i]) || !std::isfinite(out[i])) {
            error = at(source, n[i]) + what + " wants numbers";
            return false;
        }
    }
    return true;
}

bool readMaterial(const YAML::Node& root, Material& m, const std::string& source, std::string& error) {
    if (!root.IsMap()) {
        error = at(source, root) + "a material is a map of settings";
        return false;
    }
    for (const Entry& entry : entries(root)) {
        const std::string& key = entry.key;
        const YAML::Node& v = entry.value;
        if (key == "shader") {
            if (!v.IsScalar() || !shaderFromName(v.as<std::string>(), m.shader)) {
                error = at(source, v) + "unknown shader (Lit, Unlit or Particle)";
                return false;
            }
        } else if (key == "blend") {
            std::string b = v.IsScalar() ? v.as<std::string>() : "";
            if (b == "opaque") m.blend = BlendMode::Opaque;
            else if (b == "alpha") m.blend = BlendMode::Alpha;
            else if (b == "additive") m.blend = BlendMode::Additive;
            else {
                error = at(source, v) + "blend is opaque, alpha or additive";
                return false;
            }
        } else if (key == "cull") {
            std::string c = v.IsScalar() ? v.as<std::string>() : "";
            if (c != "back" && c != "off") {
                error = at(source, v) + "cull is back or off";
                return false;
            }
            m.cullBack = c == "back";
        } else if (key == "renderQueue") {
            int q = 0;
            if (!v.IsScalar() || !YAML::convert<int>::decode(v, q) || q < 0 || q > 5000) {
                error = at(source, v) + "renderQueue wants a whole number from 0 to 5000";
                return false;
            }
            m.setRenderQueue(q);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            if (!v.IsMap()) {
                error = at(source, v) + key + " is a map of property names";
                return false;
            }
            for (const Entry& p : entries(v)) {
                const std::string& prop = p.key;
                const YAML::Node& pv = p.value;
                if (key == "colors") {
                    glm::vec4 c;
                    if (!readVec<4>(pv, c, source, error, prop.c_str())) return false;
                    m.setColor(prop, c);
                } else if (key == "floats") {
                    float f = 0;
                    if (!pv.IsScalar() || !YAML::convert<float>::decode(pv, f) || !std::isfinite(f)) {
                        error = at(source, pv) + prop + " wants a number";
                        return false;
                    }
                    m.setFloat(prop, f);
                } else {
                    const YAML::Node texName = pv.IsMap() ? member(pv, "texture") : YAML::Node();
                    if (!texName.IsDefined() || !texName.IsScalar()) {
                        error = at(source, pv) + prop + " wants { texture: NAME, offset, scale }";
                        return false;
                    }
                    std::string texError;
                    auto tex = assets().load<Texture>(texName.Scalar(), texError);
                    if (!tex) {
                        error = at(source, texName) + texError;
                        return false;
                    }
                    m.setTexture(prop, tex);
                    glm::vec2 o(0), s(1);
                    const YAML::Node offset = member(pv, "offset"), scale = member(pv, "scale");
                    if (offset.IsDefined() && !readVec<2>(offset, o, source, error, "offset")) return false;
                    if (scale.IsDefined() && !readVec<2>(scale, s, source, error, "scale")) return false;
                    m.setTextureOffset(prop, o);
                    m.setTextureScale(prop, s);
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
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& e) {
        error = source + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
                ": " + e.msg;
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    try {
        if (!readMaterial(root, *m, source, error)) return nullptr;
    } catch (const YAML::Exception& e) {
        error = source + ": " + e.what();
        return nullptr;
    }
    return m;
}

}  // namespace sp
