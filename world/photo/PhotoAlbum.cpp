/*
 * Turns one RGBA buffer into a dated PNG on disk and, separately, into a texture with a sprite
 * that names it. Neither step needs the other, so a photo can be shown even if saving failed.
 */
#include "world/photo/PhotoAlbum.h"

#include <cstdlib>
#include <ctime>

#include "platform/core/Assets.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ScreenshotFolder.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace sp::photoalbum {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTextureName = "camera_photo";
}

fs::path folder() { return screenshotFolder(); }

bool save(const fs::path& where, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
          fs::path& file, std::string& error) {
    std::error_code ec;
    // A folder that already exists is not an error here, so ec is set only when it can't be made.
    fs::create_directories(where, ec);
    if (ec) {
        error = "cannot make " + shown(where) + ": " + ec.message();
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    file = where / screenshotName(where, local, "summerpark-photo");
    return writePng(file.string(), size.x, size.y, rgba, error);
}

std::shared_ptr<Sprite> sprite(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    // Sizes below 1 are refused before the conversion to size_t, where a negative one would turn
    // huge.
    if (size.x < 1 || size.y < 1 || rgba.size() < std::size_t(size.x) * size.y * 4) return nullptr;
    auto texture = std::make_shared<Texture>(size.x, size.y);
    texture->name = kTextureName;
    texture->repeat = false;
    // Pictures keep their top row first; textures start at the bottom.
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, texture row 0 reads picture row 2. Alpha is then fixed at 255, so
        // the photo is opaque.
        const std::uint8_t* row = rgba.data() + std::size_t(size.y - 1 - y) * size.x * 4;
        for (int x = 0; x < size.x; ++x)
            texture->setPixel(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255});
    }
    // The sprite holds only the texture's name, so the texture has to be registered under that
    // same name.
    assets().put("Texture", kTextureName, texture);
    auto s = std::make_shared<Sprite>();
    s->name = kTextureName;
    s->texture = kTextureName;
    s->pixelSize = glm::vec2(size);
    return s;
}

std::string shown(const fs::path& path) {
    const std::string text = path.string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return text;
    const std::string h = fs::path(home).lexically_normal().string();
    // The slash test stops partial matches: with home /home/a, /home/a/x becomes ~/x but
    // /home/ab/x stays whole.
    if (text.size() > h.size() && text.compare(0, h.size(), h) == 0 && text[h.size()] == '/')
        return "~" + text.substr(h.size());
    return text;
}

}  // namespace sp::photoalbum
