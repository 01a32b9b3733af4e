#pragma once
#include <glm/glm.hpp>

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/render/AssetId.h"

namespace sp {

// An RGBA8 picture, row 0 at the bottom (texture v = 0), as GL samples it.
class Texture {
public:
    static constexpr std::string_view kAssetType = "Texture";

    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});

    std::string name;
    bool repeat = true;  // wrap (scrolling water) or clamp (UI pictures, sprites)
    bool smooth = true;  // linear filtering; off for crisp pixel patterns

    int width() const { return width_; }
    int height() const { return height_; }
    glm::u8vec4 pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void setPixel(int x, int y, glm::u8vec4 c);
    void fill(glm::u8vec4 c);
    const std::vector<glm::u8vec4>& pixels() const { return pixels_; }
    // Bumped on every change, so a GPU copy knows when to upload again.
    std::uint64_t version() const { return version_; }
    std::uint64_t uid() const { return id_.value(); }

private:
    int width_, height_;
    std::vector<glm::u8vec4> pixels_;
    std::uint64_t version_ = 1;
    AssetId id_;
};

glm::u8vec4 toBytes(const glm::vec4& colour);

// Textures made by our own code.
namespace textures {
std::shared_ptr<Texture> solid(glm::vec4 colour);
// `cells` x `cells` squares alternating a and b, starting with a at the bottom-left.
std::shared_ptr<Texture> checker(glm::vec4 a, glm::vec4 b, int size = 64, int cells = 8);
// `count` vertical stripes alternating a and b, starting with a at the left.
std::shared_ptr<Texture> stripes(glm::vec4 a, glm::vec4 b, int size = 64, int count = 8);
// Turquoise ripples that tile seamlessly (for water meshes whose texture scrolls).
std::shared_ptr<Texture> water(int size = 128);
// Smooth grey-scale noise between a and b that tiles seamlessly.
std::shared_ptr<Texture> noise(glm::vec4 a, glm::vec4 b, int size = 128, float scale = 8);
// A soft round spot, white with alpha falling to 0 at the rim (particles).
std::shared_ptr<Texture> softDot(int size = 64);
// A rounded rectangle, white inside with an antialiased edge (UI panels and buttons).
std::shared_ptr<Texture> roundedRect(int size = 64, int radius = 20);
// A white disc with an antialiased edge (round badges and buttons).
std::shared_ptr<Texture> disc(int size = 128);
// A white padlock on a clear ground (locked levels and shop items).
std::shared_ptr<Texture> padlock(int size = 128);
// By name ("checker", "stripes", "water", "noise", "white", "dot", "rounded", "disc",
// "lock"), or nothing.
std::shared_ptr<Texture> byName(std::string_view name);
}  // namespace textures

}  // namespace sp
