// PNG pictures of the screen: written with libpng, and read back for checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lp {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row by row
};

// False when the file cannot be written whole.
bool writePng(const std::string& path, const RgbaImage& image);
// Any PNG as 8-bit RGBA; nothing when it cannot be read.
std::optional<RgbaImage> readPng(const std::string& path);

}  // namespace lp
