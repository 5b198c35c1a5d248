#pragma once
// Colours written as text, the way content and saves keep them: "#RRGGBB" or "#RRGGBBAA" in hex
// digits of either case when read, "#RRGGBBAA" in capitals when written.
#include "engine/core/Color.h"
#include "engine/core/Color32.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class HexColor {
public:
    // The colour `text` spells, or nothing when it is not one; alpha is 1 unless given.
    static std::optional<Color> parse(std::string_view text);
    static std::string format(const Color32& color);
};

} // namespace engine
