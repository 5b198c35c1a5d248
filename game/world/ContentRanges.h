#pragma once
// Ranges held by values that several world content files share. Beyond them a value is a slip of
// the keyboard rather than a design, and the game stops at start naming it.
namespace contentRange {

// Metres across a paved road or a dirt track.
inline constexpr float kMinRoadWidth = 2.0f;
inline constexpr float kMaxRoadWidth = 60.0f;
// Degrees about the vertical, either way round.
inline constexpr float kMaxYaw = 360.0f;

} // namespace contentRange
