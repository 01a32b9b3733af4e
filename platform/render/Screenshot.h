#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sp {

// Writes RGBA pixels (top row first) as a PNG file; false with `error` saying why.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace sp
