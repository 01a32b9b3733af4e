#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sp {

class World;
class Texture;
class FontLibrary;
class UiSystem;

struct UiVertex {
    glm::vec2 position;  // window pixels from the bottom-left
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles sharing one texture, in drawing order.
struct UiBatch {
    const Texture* texture = nullptr;  // nothing: plain white
    bool glyphs = false;               // the texture holds coverage (text)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// How buttons and sliders look in each state, as colour multipliers of their graphics.
struct WidgetLooks {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabled{0.5f, 0.5f, 0.55f, 0.55f};
    glm::vec4 sliderTrack{0.1f, 0.15f, 0.2f, 0.45f};
    glm::vec4 sliderFill{1.0f, 0.72f, 0.1f, 1};
    glm::vec4 sliderHandle{1, 1, 1, 1};
};

// Works out every canvas's triangles for a window of `screen` pixels: canvases by sorting
// order, widgets in tree order (children over parents), canvas-group alpha multiplied down
// the tree, images (simple, sliced, filled), labels through the fonts, buttons and sliders
// in their normal, pressed or disabled look. Needs no GL: the fonts render on the CPU.
void buildUiDrawList(const World& world, glm::vec2 screen, FontLibrary& fonts, UiDrawList& out,
                     const WidgetLooks& looks = {});

}  // namespace sp
