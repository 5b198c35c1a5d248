#pragma once
// Arithmetic on currency balances. Balances are 32-bit; a sum past the limits stops at the limit
// instead of wrapping, so a huge reward never turns into debt and a huge price never into cash.
#include <algorithm>
#include <cstdint>
#include <limits>

constexpr std::int32_t SaturatingAdd(std::int32_t balance, std::int64_t change) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Any change beyond the full span saturates anyway; clamping it first keeps the sum in int64.
    const std::int64_t sum = balance + std::clamp(change, lowest - highest, highest - lowest);
    return static_cast<std::int32_t>(std::clamp(sum, lowest, highest));
}
