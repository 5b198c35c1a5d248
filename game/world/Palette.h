#pragma once
// The colours that several parts of the world share, so a city street, a yard road and a country
// road are one asphalt and every painted line one white.
#include "engine/core/Color.h"

namespace palette {

inline constexpr engine::Color kAsphalt{0.25f, 0.255f, 0.27f, 1};
inline constexpr engine::Color kWhitePaint{0.92f, 0.92f, 0.88f, 1};  // road and runway markings
inline constexpr engine::Color kYellowPaint{0.95f, 0.78f, 0.15f, 1}; // taxiway and quay-edge lines
inline constexpr engine::Color kDirt{0.5f, 0.37f, 0.24f, 1};
inline constexpr engine::Color kSteel{0.55f, 0.56f, 0.58f, 1}; // masts and rooftop plant
inline constexpr engine::Color kGlass{0.13f, 0.17f, 0.22f, 1}; // unlit windows of buildings and cars

} // namespace palette
