#pragma once
// How tilting the phone steers: the sideways pull of gravity (in g) that counts as level, how far
// from it a tilt may go before it steers, and how quickly steering reaches full lock past that.
struct TiltSettings {
    static constexpr float kMinDeadZone = 0.0f;
    static constexpr float kMaxDeadZone = 0.3f;
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 4.0f;

    float neutralX = 0.0f;
    float deadZone = 0.1f;
    float sensitivity = 1.0f;

    bool operator==(const TiltSettings&) const = default;
};
