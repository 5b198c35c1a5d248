#pragma once
// What the rider asks of a motorcycle: throttle, brake and reverse, steering, hand brake, boost and
// gear changes. Each input source fills one; the bike rides on the one its control mode names.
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
};
