#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace engine
