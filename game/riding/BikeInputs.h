#pragma once
// What the rider asks of a motorcycle: throttle, brake and reverse, steering, hand brake, boost and
// gear changes. The ridden bike takes every source at once: the engine's axes fill one (the eased
// keyboard axes, a game controller), the bike camera's operations another (on-screen controls,
// keyboard binds, tilt), and the bike rides on the two together.
struct BikeInputs {
    float accelFwd = 0.0f;    // forward throttle, 0..1
    float accelBack = 0.0f;   // brake, and reverse once stopped: -1..0
    float steerAmount = 0.0f; // where the handlebar is turned to: -1 left .. 1 right
    bool brake = false;       // hand brake held
    bool shift = false;       // boost held
    bool shiftUp = false;     // one gear up, asked this frame
    bool shiftDown = false;   // one gear down, asked this frame

    // Throttle and brake as one value, -1..1; the throttle wins while both are held.
    float throttle() const { return accelFwd != 0.0f ? accelFwd : accelBack; }

    // This source and another at once: where this one asks for throttle (or brake) or steering,
    // it has them; the other fills in what this one leaves at rest. Hand brake, boost and gears
    // come from either.
    BikeInputs with(const BikeInputs& other) const {
        BikeInputs both = *this;
        if (throttle() == 0.0f) {
            both.accelFwd = other.accelFwd;
            both.accelBack = other.accelBack;
        }
        if (steerAmount == 0.0f) both.steerAmount = other.steerAmount;
        both.brake = brake || other.brake;
        both.shift = shift || other.shift;
        both.shiftUp = shiftUp || other.shiftUp;
        both.shiftDown = shiftDown || other.shiftDown;
        return both;
    }
};
