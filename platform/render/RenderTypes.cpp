/*
 * Registers the renderer's component types and installs four loaders that turn a name into a mesh,
 * texture, sprite or material. Meshes and textures are first looked up among the built-in ones,
 * then as files under the content folder; materials come from files alone. The sprite loader runs
 * the texture loader through the asset library. That loader leaves any border it read in
 * spriteBorders(), so a sprite must fetch its texture before it looks for its border.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/DataFolders.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/core/Assets.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/GeneratedAssets.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshFilterCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"

namespace sp {

namespace {

// Asks stb for 4 channels whatever the file holds, so each pixel is 4 bytes. Returns null with
// `error` set when the picture cannot be read.
std::shared_ptr<Texture> loadPng(const std::string& path, std::string& error) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // row 0 at the bottom, as textures keep them
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read picture " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row y starts y * w pixels in: with w = 10, pixel (3, 2) starts at byte (2 * 10 + 3)
            // * 4 = 92. The widening to size_t keeps the product from overflowing int on large
            // pictures.
            const unsigned char* p = data + (std::size_t(y) * w + x) * 4;
            t->setPixel(x, y, {p[0], p[1], p[2], p[3]});
        }
    // The buffer belongs to this function; its pixels have been copied into the texture by now.
    stbi_image_free(data);
    return t;
}

// Reads the whole file as bytes, with no newline translation. `out` is left as it was when the
// file does not open.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// What texture files say of the sprites cut from them, by texture name.
std::map<std::string, glm::vec4>& spriteBorders() {
    // Made on the first call and kept until the program ends, so the loaders share one map.
    static std::map<std::string, glm::vec4> borders;
    return borders;
}

// Accepts names that can be appended to a content folder: not empty, no leading slash and no ".."
// anywhere, so "a..b" is refused too. A subfolder such as "park/tree" passes.
bool safeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name[0] != '/';
}

}  // namespace

void registerRenderTypes() {
    Registry& r = registry();
    r.add<Renderer>();
    r.add<MeshFilter>();
    r.add<MeshRenderer>();
    r.add<SplineShape>();
    r.add<MeshFilterCollider>();
    r.add<SpriteRenderer>();
    r.add<Camera>();
    r.add<Light>();
    r.add<RenderSettings>();
    r.add<ParticleSystem>();

    AssetLibrary& a = assets();
    a.addLoader("Mesh", [](std::string_view name, std::string& error) -> std::shared_ptr<void> {
        // Descriptions come first, so a built-in shape wins over a mesh file of the same name.
        if (auto m = meshFromDescription(name, error)) return m;
        // A name with a bracket is only ever a description, so no file is tried for it and the
        // error from above stands.
        if (!safeName(name) || name.find('(') != std::string_view::npos) return nullptr;
        const std::string path = contentDir() + "/meshes/" + std::string(name) + ".yaml";
        std::string text;
        if (!readFile(path, text)) return nullptr;  // the description's error says what exists
        auto m = parseMeshFile(text, path, error);
        if (m) m->name = std::string(name);
        return m;
    });
    a.addLoader("Texture", [](std::string_view name, std::string& error) -> std::shared_ptr<void> {
        if (auto t = textures::byName(name)) return t;
        if (!safeName(name)) {
            error = "bad texture name " + std::string(name);
            return nullptr;
        }
        const std::string base = contentDir() + "/textures/" + std::string(name);
        std::string text;
        // A .yaml file wins over a .png of the same name. If it exists but does not parse, the
        // load fails here and does not go on to the picture.
        if (readFile(base + ".yaml", text)) {
            TextureFile file = parseTextureFile(text, base + ".yaml", error);
            if (!file.texture) return nullptr;
            file.texture->name = std::string(name);
            // Must be stored before returning: the Sprite loader reads it as soon as its load of
            // this texture comes back.
            spriteBorders()[std::string(name)] = file.border;
            return file.texture;
        }
        auto t = loadPng(base + ".png", error);
        if (t) t->name = std::string(name);
        return t;
    });
    a.addLoader("Sprite", [](std::string_view name, std::string& error) -> std::shared_ptr<void> {
        // Loading under the sprite's own name also runs the Texture loader when needed, which
        // fills the border map used below.
        auto t = assets().load<Texture>(name, error);
        if (!t) return nullptr;
        auto sprite = makeSprite(t, std::string(name));  // t stays the library's entry
        // The built-in plate keeps its corners round at any size when drawn sliced; a texture
        // file may say the same of its picture.
        if (name == "rounded") sprite->border = glm::vec4(20);
        // The entry stays in the map after the load, so the border is found even when the texture
        // was loaded long before its sprite.
        if (auto it = spriteBorders().find(std::string(name)); it != spriteBorders().end())
            sprite->border = it->second;
        return sprite;
    });
    a.addLoader("Material", [](std::string_view name, std::string& error) -> std::shared_ptr<void> {
        // Checked before the path is built, since the name goes into it unchanged.
        if (!safeName(name)) {
            error = "bad material name " + std::string(name);
            return nullptr;
        }
        const std::string path = contentDir() + "/materials/" + std::string(name) + ".yaml";
        std::ifstream in(path);
        if (!in) {
            error = "no material file " + path;
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto m = parseMaterial(text.str(), path, error);
        // The asset keeps the name it was asked for by, not its path.
        if (m) m->name = std::string(name);
        return m;
    });
}

}  // namespace sp
