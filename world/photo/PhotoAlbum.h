#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sp {

struct Sprite;

// Where the photo camera's pictures go: PNG files in the player's pictures folder (the same
// "Summer Park" folder the screenshots go to), and a sprite of the last one for the panels.
namespace photoalbum {

// Writes RGBA pixels (top row first) as a new PNG in `folder` (made if missing); the file's
// path, or false with `error` saying why.
bool save(const std::filesystem::path& folder, const std::vector<std::uint8_t>& rgba,
          glm::ivec2 size, std::filesystem::path& file, std::string& error);

// The pictures folder, as the desktop names it.
std::filesystem::path folder();

// The picture as a sprite UI images can show (its texture kept under a name of its own).
std::shared_ptr<Sprite> sprite(const std::vector<std::uint8_t>& rgba, glm::ivec2 size);

// `path` with the home folder written as "~", the way a player reads it.
std::string shown(const std::filesystem::path& path);

}  // namespace photoalbum
}  // namespace sp
