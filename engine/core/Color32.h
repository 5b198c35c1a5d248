#pragma once
// A colour as four 8-bit channels: red, green, blue and alpha.
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

} // namespace engine
