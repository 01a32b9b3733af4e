/*
 * Turns the live canvases of a world into one flat list of coloured, textured triangles.
 * buildUiDrawList() sorts the outermost canvases and walk() descends each tree, laying out a child
 * from its parent's layout and passing down group alpha and the grey of locked widgets.
 * drawImage(), drawSlider() and drawText() append their shapes through the Painter, so the order
 * of calls is the order on screen, later over earlier. Positions are window pixels with y up.
 * Batches hold bare texture pointers, so the font library and the sprite textures must outlive the
 * list.
 */
#include "platform/render/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/Texture.h"
#include "platform/render/ui/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Painter {
    UiDrawList& out;

    // Opens a batch when the texture or the glyph flag changes; neighbours that share both are
    // merged. Only the last batch is looked at, since joining an earlier one would change what
    // covers what. tri() counts into that last batch, so it needs a begin() before it.
    void begin(const Texture* tex, bool glyphs) {
        if (out.batches.empty() || out.batches.back().texture != tex ||
            out.batches.back().glyphs != glyphs)
            out.batches.push_back({tex, glyphs, static_cast<std::uint32_t>(out.indices.size()), 0});
    }
    std::uint32_t vertex(glm::vec2 p, glm::vec2 uv, glm::vec4 c) {
        out.vertices.push_back({p, uv, c});
        return static_cast<std::uint32_t>(out.vertices.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out.indices.insert(out.indices.end(), {a, b, c});
        out.batches.back().indexCount += 3;
    }
    // Drops empty, inverted and fully transparent quads before they can open a batch. uv0 belongs
    // to the min corner and uv1 to the max.
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c,
              const Texture* tex, bool glyphs = false) {
        if (max.x <= min.x || max.y <= min.y || c.a <= 0) return;
        begin(tex, glyphs);
        std::uint32_t a = vertex(min, uv0, c), b = vertex({min.x, max.y}, {uv0.x, uv1.y}, c),
                      d = vertex(max, uv1, c), e = vertex({max.x, min.y}, {uv1.x, uv0.y}, c);
        tri(a, b, d);
        tri(a, d, e);
    }
};

struct Context {
    const World& world;
    FontLibrary& fonts;
    const WidgetLooks& looks;
    Painter paint;
    const SceneObject* pressed;
    float textScale;  // the player's text size (UiSystem::textScale)
};

// Points in a rect <-> its sprite region, for clipped and radial fills.
glm::vec2 uvAt(glm::vec2 p, glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1) {
    glm::vec2 t = (p - min) / glm::max(max - min, glm::vec2(1e-6f));
    return uv0 + (uv1 - uv0) * t;
}

// Where a ray from `c` at angle `a` (0 = up, clockwise) leaves the rect.
glm::vec2 edgePoint(glm::vec2 c, float a, glm::vec2 min, glm::vec2 max) {
    glm::vec2 d(std::sin(a), std::cos(a));
    float t = 1e30f;
    // Takes the nearest of the sides the ray heads for. The 1e-6 limit matters when c lies on an
    // edge: cos(pi / 2) comes out near -4e-8, and without the limit the side under c would win
    // with t = 0 and collapse the point onto c.
    if (d.x > 1e-6f) t = std::min(t, (max.x - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (min.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (max.y - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (min.y - c.y) / d.y);
    return c + d * t;
}

void drawImage(Context& cx, const Image& img, glm::vec2 min, glm::vec2 max, glm::vec4 color,
               float scale) {
    const Texture* tex = nullptr;
    glm::vec2 uv0(0), uv1(1);
    glm::vec4 border(0);
    if (img.sprite) {
        auto t = spriteTexture(*img.sprite);
        tex = t.get();  // the asset library keeps it
        uv0 = img.sprite->uvMin;
        uv1 = img.sprite->uvMax;
        border = img.sprite->border;
    }
    Painter& p = cx.paint;
    const float fill = img.fillAmount();
    switch (img.imageType) {
        case ImageType::Simple:
        case ImageType::Tiled: p.quad(min, max, uv0, uv1, color, tex); return;
        case ImageType::Sliced: {
            glm::vec2 size = max - min;
            glm::vec2 texPx =
                img.sprite && tex ? glm::vec2(tex->width(), tex->height()) : glm::vec2(1);
            // Borders in window pixels, shrunk evenly when the rect is smaller than both.
            glm::vec4 b = border * scale;
            // Two borders of 30 in a rect 40 wide give sx = 40 / 60, so each becomes 20 and
            // nothing is left for the middle column.
            float sx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1,
                  sy = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1;
            b *= glm::vec4(sx, sy, sx, sy);
            const float xs[4] = {min.x, min.x + b.x, max.x - b.z, max.x};
            const float ys[4] = {min.y, min.y + b.y, max.y - b.w, max.y};
            // One texel in uv units. The texture side uses the unscaled border: on a 64-texel
            // texture a border of 8 covers 8 / 64 = 0.125 of u, whatever the scale on screen.
            glm::vec2 du = (uv1 - uv0) / glm::max(texPx * (uv1 - uv0), glm::vec2(1e-6f));
            const float us[4] = {uv0.x, uv0.x + border.x * du.x, uv1.x - border.z * du.x, uv1.x};
            const float vs[4] = {uv0.y, uv0.y + border.y * du.y, uv1.y - border.w * du.y, uv1.y};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    p.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                           {us[i + 1], vs[j + 1]}, color, tex);
            return;
        }
        case ImageType::Filled: break;
    }
    if (fill <= 0) return;
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        glm::vec2 a = min, b = max;
        const int axis = img.fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Cuts the rect and its uv by the same share, so the picture is uncovered rather than
        // squeezed: 0 to 200 at fill 0.25 keeps 0 to 50 from origin 0, and 150 to 200 otherwise.
        if (img.fillOrigin == 0)
            b[axis] = min[axis] + (max[axis] - min[axis]) * fill;
        else
            a[axis] = max[axis] - (max[axis] - min[axis]) * fill;
        p.quad(a, b, uvAt(a, min, max, uv0, uv1), uvAt(b, min, max, uv0, uv1), color, tex);
        return;
    }
    // Radial fills: a fan from the centre (or a corner or edge), swept clockwise or not.
    glm::vec2 c = (min + max) * 0.5f;
    float start = 0, sweep = 2 * kPi;
    const int o = img.fillOrigin & 3;
    if (img.fillMethod == FillMethod::Radial360) {
        start = o * kPi * 0.5f + kPi;  // bottom, left, top, right, as angles from up
    } else if (img.fillMethod == FillMethod::Radial180) {
        // The centre sits in the middle of one side and the half turn begins along that side:
        // origin 0 is the bottom, from -90 degrees (left) over the top to the right.
        const glm::vec2 edge[4] = {{c.x, min.y}, {min.x, c.y}, {c.x, max.y}, {max.x, c.y}};
        c = edge[o];
        start = o * kPi * 0.5f - kPi * 0.5f;
        sweep = kPi;
    } else {
        // Each corner, clockwise from the bottom left, turns the start by another quarter, which
        // keeps the sweep inside the rect.
        const glm::vec2 corner[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
        c = corner[o];
        start = o * kPi * 0.5f;
        sweep = kPi * 0.5f;
    }
    if (!img.fillClockwise) {
        // The same arc walked from its other end: 0 to 90 degrees becomes 90 back to 0.
        start += sweep;
        sweep = -sweep;
    }
    // The segment count follows the angle covered: a quarter turn at half fill gets about 48 *
    // 0.25 * 0.5 + 2 = 8.
    const int steps = std::max(2, static_cast<int>(48 * std::abs(sweep) / (2 * kPi) * fill) + 2);
    p.begin(tex, false);
    std::uint32_t centre = p.vertex(c, uvAt(c, min, max, uv0, uv1), color);
    std::uint32_t prev = 0;
    for (int i = 0; i <= steps; ++i) {
        float a = start + sweep * fill * i / steps;
        glm::vec2 e = edgePoint(c, a, min, max);
        std::uint32_t v = p.vertex(e, uvAt(e, min, max, uv0, uv1), color);
        if (i > 0) p.tri(centre, prev, v);
        prev = v;
    }
}

// Works along axis and centres on across, so one path serves the four directions. The track takes
// the middle 40 percent of the cross size, 12 of 30 pixels.
void drawSlider(Context& cx, const Slider& s, glm::vec2 min, glm::vec2 max, glm::vec4 mult,
                float alpha) {
    const bool vertical =
        s.direction == SliderDirection::BottomToTop || s.direction == SliderDirection::TopToBottom;
    const bool reversed =
        s.direction == SliderDirection::RightToLeft || s.direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0, across = 1 - axis;
    const float t = s.normalizedValue();
    const float thick = (max[across] - min[across]) * 0.4f;
    const float mid = (min[across] + max[across]) * 0.5f;
    glm::vec2 a = min, b = max;
    a[across] = mid - thick * 0.5f;
    b[across] = mid + thick * 0.5f;
    auto tint = [&](glm::vec4 c) { return c * mult * glm::vec4(1, 1, 1, alpha); };
    cx.paint.quad(a, b, {0, 0}, {1, 1}, tint(cx.looks.sliderTrack), nullptr);
    glm::vec2 fa = a, fb = b;
    // On a track from 0 to 200, a value of 0.25 puts the handle at 50 with the fill running from
    // 0, or reversed at 150 with the fill running to 200.
    const float at = min[axis] + (max[axis] - min[axis]) * (reversed ? 1 - t : t);
    if (reversed)
        fa[axis] = at;
    else
        fb[axis] = at;
    cx.paint.quad(fa, fb, {0, 0}, {1, 1}, tint(cx.looks.sliderFill), nullptr);
    // A slider the player cannot drag is a progress bar: no handle to suggest otherwise.
    if (!s.interactable) return;
    // The handle: a round knob (drawn with the soft-edged disc) as tall as the slider.
    static const std::shared_ptr<Texture> disc = [] {
        // Built once and held by a static, so the bare pointer in the batch stays valid after this
        // call.
        auto d = textures::roundedRect(64, 32);
        d->name = "knob";
        return d;
    }();
    const float r = (max[across] - min[across]) * 0.5f;
    glm::vec2 hc;
    hc[axis] = at;
    hc[across] = mid;
    cx.paint.quad(hc - r, hc + r, {0, 0}, {1, 1}, tint(cx.looks.sliderHandle), disc.get());
}

// Text -------------------------------------------------------------------------------------

struct Run {
    // The two run in step: colors[i] belongs to chars[i], and a cut must take the same range of
    // both.
    std::vector<char32_t> chars;
    std::vector<glm::vec4> colors;
};

// Splits on "\n" and strips <b>, <i>, <size=..> tags, applying <color=#rrggbb(aa)>.
std::vector<Run> parseText(const std::string& text, bool rich, glm::vec4 base) {
    std::vector<Run> lines(1);
    // The bottom entry is the label's own colour and is never popped, so back() is always there. A
    // newline does not reset the stack, so a colour runs on over lines.
    std::vector<glm::vec4> stack{base};
    std::vector<char32_t> cps = decodeUtf8(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (rich && c == '<') {
            std::size_t close = i + 1;
            // A tag must close within 40 code points and hold no second '<'; otherwise the '<' is
            // kept as plain text. A bracket pair that does close is dropped, known tag or not.
            while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - i < 40)
                ++close;
            if (close < cps.size() && cps[close] == '>') {
                std::string tag;
                for (std::size_t k = i + 1; k < close; ++k)
                    tag += cps[k] < 128 ? char(cps[k]) : '?';
                // The tag color=#ff8000 has 13 characters and gives 1, 0.502, 0 with the label's
                // alpha; 15 characters add an alpha that multiplies it. The digits are checked
                // before stoi runs, as it throws on text it cannot read.
                if (tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
                    auto hex = [&](int at) {
                        return std::stoi(tag.substr(at, 2), nullptr, 16) / 255.0f;
                    };
                    bool ok =
                        tag.find_first_not_of("0123456789abcdefABCDEF", 7) == std::string::npos;
                    if (ok)
                        stack.push_back(
                            {hex(7), hex(9), hex(11), (tag.size() == 15 ? hex(13) : 1) * base.a});
                } else if (tag == "/color" && stack.size() > 1) {
                    stack.pop_back();
                }
                i = close;
                continue;
            }
        }
        lines.back().chars.push_back(c);
        lines.back().colors.push_back(stack.back());
    }
    return lines;
}

// Adds the same advances and kerning as the drawing loop in drawText(), so centred and
// right-aligned lines land where they were measured.
float lineWidth(Font& f, const std::vector<char32_t>& s, std::size_t from, std::size_t to, int px) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) {
        w += f.advance(s[i], px);
        if (i + 1 < to) w += f.kerning(s[i], s[i + 1], px);
    }
    return w;
}

// Breaks each line at spaces so no piece is wider than `width` (a single long word stays
// whole).
std::vector<Run> wrap(Font& f, const std::vector<Run>& lines, float width, int px) {
    std::vector<Run> out;
    for (const Run& l : lines) {
        std::size_t start = 0;
        // Each pass cuts one piece. The space at the break is dropped by starting at end + 1, and
        // it must lie past start so that a leading space cannot cut an empty piece. With no space
        // to fall back on, the scan runs on to the next one, so an over-long word gets a line to
        // itself. An empty line still yields one empty Run and keeps its height.
        while (true) {
            std::size_t end = l.chars.size(), lastSpace = std::string::npos;
            float w = 0;
            for (std::size_t i = start; i < l.chars.size(); ++i) {
                w += f.advance(l.chars[i], px);
                if (l.chars[i] == ' ') lastSpace = i;
                if (w > width && lastSpace != std::string::npos && lastSpace > start) {
                    end = lastSpace;
                    break;
                }
            }
            Run r;
            r.chars.assign(l.chars.begin() + start, l.chars.begin() + end);
            r.colors.assign(l.colors.begin() + start, l.colors.begin() + end);
            out.push_back(std::move(r));
            if (end >= l.chars.size()) break;
            start = end + 1;
        }
    }
    return out;
}

void drawText(Context& cx, const TextLabel& label, glm::vec2 min, glm::vec2 max, float alpha,
              float scale, glm::vec4 tint) {
    if (label.text.empty()) return;
    Font* font = cx.fonts.get(label.font);
    if (!font) return;
    const auto* styled = dynamic_cast<const StyledText*>(&label);
    const auto* plain = dynamic_cast<const Text*>(&label);
    const float spacing = plain ? plain->lineSpacing : 1.0f;
    glm::vec4 base = label.color * tint;
    base.a *= alpha;
    const std::vector<Run> parsed = parseText(label.text, styled && styled->richText, base);
    const glm::vec2 box = max - min;

    // Fills lines for size px and tells whether they fit, with half a pixel of slack. Wrapping
    // depends on the size, so the last call must be for the size that is finally drawn.
    auto layoutAt = [&](int px, std::vector<Run>& lines) {
        lines = styled && styled->wordWrapping ? wrap(*font, parsed, box.x, px) : parsed;
        float widest = 0;
        for (const Run& r : lines)
            widest = std::max(widest, lineWidth(*font, r.chars, 0, r.chars.size(), px));
        const float height = font->lineHeight(px) * spacing * lines.size();
        return widest <= box.x + 0.5f && height <= box.y + 0.5f;
    };
    // Larger text for the player who asked for it, as far as the label's rect holds it: it never
    // grows out of its box, nor shrinks below the size the scene gave it.
    const float grow = std::max(1.0f, cx.textScale);
    const int given = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
    int px = std::max(1, static_cast<int>(std::lround(label.fontSize * scale * grow)));
    std::vector<Run> lines;
    if (styled && styled->autoSize) {
        int hi = std::max(1, int(std::lround(styled->fontSizeMax * scale * grow)));
        int lo = std::max(1, int(std::lround(styled->fontSizeMin * scale)));
        // Steps down until the text fits or lo is reached. The loop leaves at lo without laying it
        // out, hence the call after it; at that size the text may still overflow.
        for (px = hi; px > lo && !layoutAt(px, lines); --px) {
        }
        layoutAt(px, lines);
    } else if (plain && plain->bestFit) {
        // Best fit may go down to half the given size: from 32 it stops at 16, fitting or not.
        const int lowest = std::max(1, given / 2);
        while (px > lowest && !layoutAt(px, lines)) --px;
        layoutAt(px, lines);
    } else {
        while (px > given && !layoutAt(px, lines)) --px;
        // With a font size of 16, scale 2 and text scale 1.25, the loop tries 40 down to 33 and
        // takes 32 untested.
        layoutAt(px, lines);
    }

    const float lineH = font->lineHeight(px) * spacing;
    const float asc = font->ascender(px);
    // The value is read as row * 3 + column, so the enum's order matters: 5 is middle right.
    const int a = static_cast<int>(label.alignment);
    const int row = a / 3, col = a % 3;  // rows: upper, middle, lower; columns: left, centre, right
    const float block = lineH * lines.size();
    // The upper edge of the block: in a rect from 0 to 100, a block of 40 set in the middle starts
    // at 70 and leaves 30 on either side.
    float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + block) * 0.5f : min.y + block;
    // Extra line spacing is split evenly above and below each line.
    float baseline = top - asc - (lineH - font->lineHeight(px)) * 0.5f;
    for (const Run& r : lines) {
        const float w = lineWidth(*font, r.chars, 0, r.chars.size(), px);
        float x = col == 0 ? min.x : col == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
        // Whole pixels keep the glyph texels lined up with the screen, as the atlas is not
        // smoothed.
        x = std::round(x);
        const float y = std::round(baseline);
        for (std::size_t i = 0; i < r.chars.size(); ++i) {
            const Glyph& g = font->glyph(r.chars[i], px);
            if (g.size.x > 0) {
                glm::vec2 p0(x + g.bearing.x, y + g.bearing.y - g.size.y);
                cx.paint.quad(p0, p0 + g.size, g.uvMin, g.uvMax, r.colors[i], font->atlas().get(),
                              true);
            }
            x += g.advance;
            if (i + 1 < r.chars.size()) x += font->kerning(r.chars[i], r.chars[i + 1], px);
        }
        baseline -= lineH;
    }
}

// `dim` is the look of a widget above that the player cannot use now: its label and icons
// grey out with it, so a locked button reads as locked as a whole.
void walk(Context& cx, const SceneObject& o, const Layout& layout, const GroupState& above,
          glm::vec4 dim = glm::vec4(1)) {
    if (!o.activeInHierarchy()) return;
    const GroupState group = combineGroups(o, above);
    if (group.alpha <= 0) return;  // nothing below shows
    const float s = layout.scaleFactor;
    const glm::vec2 min = layout.rect.min * s, max = layout.rect.max * s;

    glm::vec4 mult = cx.looks.normal * dim;
    const Selectable* sel = o.getComponent<Selectable>();
    const Slider* slider = o.getComponent<Slider>();
    // A slider the player cannot drag is a progress bar, not a disabled control.
    const bool locked =
        sel && sel->enabled() && !sel->acceptsInput() && !(slider && !slider->interactable);
    if (locked)
        mult = cx.looks.disabled * dim;
    else if (sel && sel->enabled() && cx.pressed == &o)
        mult = cx.looks.pressed * dim;
    if (const Image* img = o.getComponent<Image>(); img && img->enabled()) {
        glm::vec4 c = img->color * mult;
        c.a *= group.alpha;
        drawImage(cx, *img, min, max, c, s);
    }
    if (slider && slider->enabled()) drawSlider(cx, *slider, min, max, mult, group.alpha);
    if (const TextLabel* t = o.getComponent<TextLabel>(); t && t->enabled())
        drawText(cx, *t, min, max, group.alpha, s, dim);
    // Only the locked look passes down; a press tints this object alone. It multiplies at each
    // level, so 0.5 inside another 0.5 gives 0.25.
    const glm::vec4 childDim = locked ? cx.looks.disabled * dim : dim;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject& child = *o.child(i);
        walk(cx, child, childLayout(child, layout), group, childDim);
    }
}

// Starts at the parent, so a canvas does not find itself. A nested canvas is reached by the walk
// from the outer one, and listing it as well would draw it twice.
bool underCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

}  // namespace

void buildUiDrawList(const World& world, glm::vec2 screen, FontLibrary& fonts, UiDrawList& out,
                     const WidgetLooks& looks) {
    out.clear();
    // The system may be missing: then nothing counts as pressed and text keeps its given size.
    const UiSystem* ui = world.system<UiSystem>();
    Context cx{world,
               fonts,
               looks,
               Painter{out},
               ui ? ui->pressed(0) : nullptr,
               ui ? ui->textScale : 1.0f};
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findComponents<Canvas>())
        if (c->isActiveAndEnabled() && !underCanvas(c->object())) canvases.push_back(c);
    // Higher orders are drawn later and so on top; the stable sort keeps equal ones in the order
    // they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) {
        const SceneObject& root = c->object();
        // Groups above the canvas still count, and walk() starts at the root and would not see
        // them.
        GroupState above = root.parent() ? groupStateOf(*root.parent()) : GroupState{};
        walk(cx, root, canvasLayout(*c, screen), above);
    }
}

}  // namespace sp
