#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class Texture;

// One glyph as it sits in the atlas, in pixels at the size it was rendered at.
struct Glyph {
    glm::vec2 uvMin{0}, uvMax{0};
    glm::vec2 size{0};     // bitmap size
    glm::vec2 bearing{0};  // from the pen to the bitmap's top-left, y up
    float advance = 0;
};

// A TrueType face rendered through FreeType into one shared atlas texture (coverage in the
// red channel), glyph by glyph as text asks for them.
class Font {
public:
    ~Font();
    // The font file at `path`, or nothing with `error` saying why.
    static std::unique_ptr<Font> open(const std::string& path, std::string& error);

    // The glyph for a code point at a pixel size; missing characters come out as the face's
    // replacement box.
    const Glyph& glyph(char32_t code, int pixelSize);
    // The pen advance alone, without rendering the glyph (for measuring text).
    float advance(char32_t code, int pixelSize);
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

private:
    Font() = default;
    void setSize(int pixelSize);
    bool place(int w, int h, glm::ivec2& at);

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int currentSize_ = 0;
    std::shared_ptr<Texture> atlas_;
    glm::ivec2 pen_{1, 1};
    int shelfHeight_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::map<std::pair<char32_t, int>, float> advances_;
};

// The code points of UTF-8 text; a broken sequence reads as U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

// Fonts by name: "" is the game's default (DejaVu Sans); other names are DejaVu files
// ("DejaVuSans-Bold"). A name that fails to open falls back to the default, once logged.
class FontLibrary {
public:
    Font* get(const std::string& name);
    static std::string fontFolder();

private:
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::map<std::string, bool> failed_;
};

}  // namespace sp
