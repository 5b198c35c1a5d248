/*
 * Converts between hex text and colours, rejecting malformed text as a whole rather than returning
 * a partly read colour.
 */
#include "engine/core/HexColor.h"

#include <cstdio>

namespace engine {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> HexColor::parse(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::size_t digits = text.size() - 1;
    if (digits != 6 && digits != 8) return std::nullopt;
    // Alpha starts at 1 and stays so when only six digits are given.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t channel = 0; channel < digits / 2; ++channel) {
        const int high = hexDigit(text[1 + channel * 2]);
        const int low = hexDigit(text[2 + channel * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make a byte, scaled to 0..1: in "#FF8000" the green pair 80 is 128, giving
        // about 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexColor::format(const Color32& color) {
    // Exactly enough for the hash, eight digits and the terminator.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return text;
}

} // namespace engine
