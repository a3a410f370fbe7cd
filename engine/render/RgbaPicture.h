#pragma once
// Raw RGBA pixels of a picture file, 4 bytes per pixel in row order, top row first.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace rgba_picture {

struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Bytes;  // 4 · Width · Height
};

// Any format the engine's image loader reads; none when it cannot be read.
std::optional<Pixels> Read(const std::filesystem::path& path);
// An 8-bit RGBA PNG; throws std::runtime_error.
void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const uint8_t> bytes);

}  // namespace rgba_picture
