/*
 * Turns characters into metrics and atlas texels through FreeType, and font names into loaded
 * faces. FontLibrary::get() opens a face on first use and keeps it; Font::glyph() then renders a
 * character on demand, place() finds it room in the atlas, and the result is cached by code point
 * and pixel size. A face holds one current pixel size at a time, so the methods that read sized
 * data go through setSize() first. decodeUtf8() turns text into the code points these calls take.
 */
#include "platform/render/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace sp {

namespace {
constexpr int kAtlasSize = 1024;
FT_Face asFace(void* f) { return static_cast<FT_Face>(f); }
}  // namespace

std::unique_ptr<Font> Font::open(const std::string& path, std::string& error) {
    std::unique_ptr<Font> f(new Font());
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "cannot start FreeType";
        return nullptr;
    }
    // Stored before the face is opened, so the early return below still frees the library through
    // the destructor.
    f->library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        error = "cannot read the font " + path;
        return nullptr;
    }
    f->face_ = face;
    f->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, glm::u8vec4(0, 0, 0, 0));
    f->atlas_->name = "glyphs";
    f->atlas_->repeat = false;
    f->atlas_->smooth = false;  // glyphs are drawn at their own pixel size
    return f;
}

Font::~Font() {
    // The face goes before the library: FT_Done_FreeType also destroys the faces it still owns, so
    // the other order would free this one twice.
    if (face_) FT_Done_Face(asFace(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::setSize(int pixelSize) {
    if (currentSize_ == pixelSize) return;
    FT_Set_Pixel_Sizes(asFace(face_), 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

// Packs glyphs left to right on shelves, one empty texel apart. From pen (1, 1) a 20 by 30 glyph
// moves the pen to x = 22; once a glyph no longer fits the width, the next shelf starts at y = 1 +
// 30 + 1 = 32, below the tallest glyph of the last one. False means no room.
bool Font::place(int w, int h, glm::ivec2& at) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (pen_.x + w + 1 > kAtlasSize) {
        pen_ = {1, pen_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (pen_.y + h + 1 > kAtlasSize) return false;
    at = pen_;
    pen_.x += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// The reference holds until a later call finds the atlas full and empties the cache. A character
// that fails to load is cached too, as an empty glyph with no advance.
const Glyph& Font::glyph(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(code, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    setSize(pixelSize);
    FT_Face face = asFace(face_);
    Glyph g;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.size = {float(bm.width), float(bm.rows)};
        g.bearing = {float(face->glyph->bitmap_left), float(face->glyph->bitmap_top)};
        // FreeType counts in 1/64 pixel: an advance of 704 is 11 pixels.
        g.advance = face->glyph->advance.x / 64.0f;
        glm::ivec2 at;
        if (bm.width > 0 && bm.rows > 0) {
            if (!place(int(bm.width), int(bm.rows), at)) {
                // The atlas is full: start it afresh; glyphs drawn this frame may be wrong
                // for one frame, which beats running out.
                glyphs_.clear();
                pen_ = {1, 1};
                shelfHeight_ = 0;
                atlas_->fill(glm::u8vec4(0));
                place(int(bm.width), int(bm.rows), at);
            }
            // Rows go in bottom-up, so the glyph's top row lands at the higher v.
            for (unsigned y = 0; y < bm.rows; ++y)
                for (unsigned x = 0; x < bm.width; ++x) {
                    // Rows are pitch bytes apart, which may be more than the width.
                    unsigned char c = bm.buffer[y * bm.pitch + x];
                    atlas_->setPixel(at.x + int(x), at.y + int(bm.rows - 1 - y), {c, c, c, c});
                }
            g.uvMin = glm::vec2(at) / float(kAtlasSize);
            g.uvMax = glm::vec2(at + glm::ivec2(bm.width, bm.rows)) / float(kAtlasSize);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

// Looks among the rendered glyphs first, then in a table of its own that an atlas reset leaves
// alone. FT_LOAD_DEFAULT hints the outline as glyph() does, so measured and drawn widths agree.
float Font::advance(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(code, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    setSize(pixelSize);
    float a = FT_Load_Char(asFace(face_), code, FT_LOAD_DEFAULT) == 0
                  ? asFace(face_)->glyph->advance.x / 64.0f
                  : 0;
    advances_.emplace(key, a);
    return a;
}

float Font::lineHeight(int pixelSize) {
    setSize(std::clamp(pixelSize, 1, 512));
    return asFace(face_)->size->metrics.height / 64.0f;
}

float Font::ascender(int pixelSize) {
    setSize(std::clamp(pixelSize, 1, 512));
    return asFace(face_)->size->metrics.ascender / 64.0f;
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) {
    FT_Face face = asFace(face_);
    if (!FT_HAS_KERNING(face)) return 0;
    setSize(std::clamp(pixelSize, 1, 512));
    FT_Vector k;
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return k.x / 64.0f;
}

// U+00E9 is C3 A9: the lead byte keeps 0x03, then (0x03 << 6) | 0x29 = 0xE9. A broken sequence
// costs one byte and yields one U+FFFD before decoding resumes at the next byte, so C0 80 gives
// two of them.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogates are as broken as a bad continuation byte.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string FontLibrary::fontFolder() {
    if (const char* d = std::getenv("SUMMERPARK_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}

// The library keeps ownership of the font. A name with a slash is not opened, so only files
// directly in the font folder are looked up; it goes straight to the default. The recursion ends
// there, with null when the default itself will not open.
Font* FontLibrary::get(const std::string& name) {
    const std::string key = name.empty() ? "DejaVuSans" : name;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (!failed_[key] && key.find('/') == std::string::npos) {
        std::string error;
        if (auto f = Font::open(fontFolder() + "/" + key + ".ttf", error)) {
            Font* raw = f.get();
            fonts_[key] = std::move(f);
            return raw;
        }
        failed_[key] = true;
        logError("font " + key + ": " + error);
    }
    return key == "DejaVuSans" ? nullptr : get("");
}

}  // namespace sp
