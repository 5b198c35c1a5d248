#pragma once
// The test track with bike 0 on it, driven by the keys a player would press.
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"
#include "support/GameFixture.h"

#include <cmath>
#include <functional>

class RideFixture : public GameFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Loads the track, optionally with the bike at `spawn` (x, y, z, yaw).
    BikeControl& startTrack(std::optional<glm::vec4> spawn = std::nullopt) {
        services->developer().spawn = spawn;
        load("TestTrack");
        return bike();
    }
    BikeControl& bike() { return *GameManager::Instance().currentBike; }
    engine::Rigidbody& body() { return *bike().getComponent<engine::Rigidbody>(); }

    void press(const char* key) { engine->input().queueKey(key, true); }
    void release(const char* key) { engine->input().queueKey(key, false); }

    // Runs for `seconds` of frames; `each` sees every frame and may stop early by returning true.
    void ride(float seconds, const std::function<bool()>& each = {}) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine->frame(kFrame);
            if (each && each()) return;
        }
    }
    float heading() {
        glm::vec3 forward = bike().transform().forward();
        return std::atan2(forward.x, forward.z) * 57.29578f;
    }
    bool upright() { return bike().transform().up().y > 0.9f; }
};
