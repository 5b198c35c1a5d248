#include "engine/core/SeededRandom.h"

#include <algorithm>

namespace engine {

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SeededRandom::unit() {
    constexpr float kStep = 1.0f / 16777216.0f; // 2^-24: every step is exact in a float
    return static_cast<float>(next() >> 40) * kStep;
}

float SeededRandom::between(float lo, float hi) {
    // The product stands apart from the sum so that no compiler fuses them into one rounding,
    // which would shift the number on the phone by a hair; rounding could carry it a hair past hi.
    const float offset = (hi - lo) * unit();
    return std::min(lo + offset, std::max(lo, hi));
}

int SeededRandom::integer(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(index(static_cast<std::size_t>(span))));
}

std::size_t SeededRandom::index(std::size_t count) {
    // The top 32 bits scaled to the count: no division, and no bias worth the name for the
    // short lists a world picks from.
    return static_cast<std::size_t>(((next() >> 32) * static_cast<std::uint64_t>(count)) >> 32);
}

} // namespace engine
