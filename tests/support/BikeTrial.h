#pragma once
// One catalogue bike on the test track, ridden with the keys a player presses (gears too, on a
// manual bike), and the figures a rider feels measured on it: top speed, pull, brakes, cornering.
// The ride tests and the figures benchmark share it, so both judge the same runs.
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

struct BikeFigures {
    float topSpeed = 0.0f;        // HUD units
    float toHundred = -1.0f;      // s from standing, -1 if never reached
    float toHundredFifty = -1.0f; // s from standing, -1 if never reached
    float brakingDistance = 0.0f; // m from the HUD's 100 to standing
    float brakingG = 0.0f;        // mean deceleration over that distance
    bool rearLifted = false;      // the rear wheel left the road while braking
    float brakingPitch = 0.0f;    // the body's largest pitch while braking, degrees
    float turnSpeed = 0.0f;       // HUD units, the mean speed through the turn
    float turnRadius = 0.0f;      // m, full steering held from 50
    float lateralG = 0.0f;        // in that turn
    bool stayedUp = true;         // upright and not crashed through every run
};

// One jump off the test track's ramp.
struct RampJump {
    float headingChange = 0.0f; // degrees, from before the ramp to a second after touching down
    float flight = 0.0f;        // s with both wheels off the ground
    bool stayedUp = true;       // upright and not crashed throughout
};

class BikeTrial {
public:
    static constexpr float kStep = 0.02f; // one physics step a frame
    static constexpr float kStraightStart = -50.0f;
    static constexpr glm::vec4 kStraight{0.0f, 0.5f, kStraightStart, 0.0f}; // the start of the long straight
    static constexpr float kGravity = 9.81f;
    static constexpr float kHudPerMetrePerSecond = 2.7f;

    explicit BikeTrial(int bikeIndex, std::optional<glm::vec4> spawn = std::nullopt) {
        engine::Log::setQuiet(true);
        services_->developer().spawn = spawn;
        SaveSystem::SavePurchasedBike(bikeIndex, true, true, 0, 0, nullptr);
        engine_->scenes().setBuildList(SceneBuildList::create());
        engine_->scenes().loadScene("TestTrack");
        engine_->scenes().processPendingLoad();
    }
    ~BikeTrial() { engine::Log::setQuiet(false); }
    BikeTrial(const BikeTrial&) = delete;
    BikeTrial& operator=(const BikeTrial&) = delete;

    BikeControl& bike() { return *GameManager::Instance().currentBike; }
    engine::Rigidbody& body() { return *bike().getComponent<engine::Rigidbody>(); }
    glm::vec3 position() { return bike().transform().position(); }
    float heading() {
        glm::vec3 forward = bike().transform().forward();
        return std::atan2(forward.x, forward.z) * engine::math::kRad2Deg;
    }
    float pitch() {
        return std::asin(std::clamp(bike().transform().forward().y, -1.0f, 1.0f)) * engine::math::kRad2Deg;
    }
    bool upright() { return bike().transform().up().y > 0.9f && !bike().crash; }

    void press(const char* key, bool down = true) { engine_->input().queueKey(key, down); }
    void release(const char* key) { press(key, false); }

    // Steps for up to `seconds`, the rider shifting gear as needed; `each` sees every step and
    // may stop the ride early by returning true.
    void ride(float seconds, const std::function<bool()>& each = {}) {
        for (float ridden = 0.0f; ridden < seconds - 0.5f * kStep; ridden += kStep) {
            engine_->frame(kStep);
            shiftLikeARider();
            if (each && each()) return;
        }
    }
    void openThrottle() {
        press("W");
        throttle_ = true;
    }
    void shutThrottle() {
        release("W");
        throttle_ = false;
    }
    // Throttle on below `speed`, off above it.
    void holdSpeed(float speed) {
        if (bike().speed < speed) {
            if (!throttle_) openThrottle();
        } else if (throttle_) {
            shutThrottle();
        }
    }
    // The straight from z -50 to 550 ridden again and again, at the speed the bike has: a track
    // as long as the bike needs to find its top speed.
    void keepOnTheStraight() {
        glm::vec3 at = position();
        if (at.z > kStraightEnd) body().setPosition(at - glm::vec3(0.0f, 0.0f, kStraightEnd - kStraightStart));
    }

    // The whole table for one bike: three runs, each from standing on a fresh track.
    static BikeFigures measure(int bikeIndex) {
        BikeFigures figures;
        BikeTrial(bikeIndex, kStraight).pull(figures);
        BikeTrial(bikeIndex, kStraight).stopFromHundred(figures);
        BikeTrial(bikeIndex).turnAtFifty(figures);
        return figures;
    }

    // Full throttle from standing until the speed stops rising.
    void pull(BikeFigures& figures) {
        settle();
        openThrottle();
        float time = 0.0f, best = 0.0f, bestAt = 0.0f;
        ride(kLongestPull, [&] {
            time += kStep;
            keepOnTheStraight();
            watchUpright(figures);
            float speed = bike().speed;
            if (speed >= kHundred && figures.toHundred < 0.0f) figures.toHundred = time;
            if (speed >= kHundredFifty && figures.toHundredFifty < 0.0f) figures.toHundredFifty = time;
            if (speed > best + kStillRising) best = speed, bestAt = time;
            figures.topSpeed = std::max(figures.topSpeed, speed);
            return time - bestAt > kTopSpeedSettle;
        });
    }

    // Up to the HUD's 100, then full brakes to standing.
    void stopFromHundred(BikeFigures& figures) {
        runUpTo(kHundred);
        shutThrottle();
        press("S");
        glm::vec3 from = position();
        float v0 = glm::length(body().velocity());
        float travelled = 0.0f;
        ride(kLongestStop, [&] {
            glm::vec3 at = position();
            travelled += glm::distance(glm::vec2(at.x, at.z), glm::vec2(from.x, from.z));
            from = at;
            watchUpright(figures);
            figures.rearLifted = figures.rearLifted || !bike().wheels[1].collider->isGrounded();
            figures.brakingPitch = std::max(figures.brakingPitch, std::fabs(pitch()));
            return bike().speed < 1.0f;
        });
        figures.brakingDistance = travelled;
        figures.brakingG = v0 * v0 / (2.0f * std::max(travelled, 0.01f)) / kGravity;
    }

    // Full steering from 50 with the throttle shut (the throttle is all or nothing: holding a
    // speed would pulse the drive): the radius and pull of the turn.
    void turnAtFifty(BikeFigures& figures) {
        settle();
        openThrottle();
        ride(kLongestPull, [&] { return bike().speed >= kTurnEntrySpeed + kTurnOvershoot; });
        shutThrottle();
        ride(kLongestStop, [&] { return bike().speed <= kTurnEntrySpeed; });
        press("D");
        ride(kTurnSettle, [&] {
            watchUpright(figures);
            return false;
        });
        float turned = 0.0f, last = heading(), metres = 0.0f;
        ride(kTurnMeasure, [&] {
            watchUpright(figures);
            turned += std::fabs(engine::math::deltaAngle(last, heading()));
            last = heading();
            glm::vec3 v = body().velocity();
            metres += glm::length(glm::vec2(v.x, v.z)) * kStep;
            return false;
        });
        float speed = metres / kTurnMeasure;
        figures.turnSpeed = speed * kHudPerMetrePerSecond;
        float yawRate = turned / engine::math::kRad2Deg / kTurnMeasure;
        figures.turnRadius = yawRate > 0.0f ? speed / yawRate : 0.0f;
        figures.lateralG = speed * yawRate / kGravity;
    }

    // At `speed` over the ramp at x -100, holding that speed.
    RampJump jumpTheRamp(float speed) {
        settle();
        ride(kLongestPull, [&] {
            keepOnTheStraight();
            holdSpeed(speed);
            float z = position().z;
            return bike().speed >= speed && z > kStraightStart && z < kRampRunUp;
        });
        glm::vec3 at = position();
        body().setPosition({kRampX, at.y, kRampRunUpStart}); // the ramp's lane, at the same speed
        RampJump jump;
        float before = heading(), landedFor = 0.0f;
        bool flying = false;
        ride(kLongestStop, [&] {
            holdSpeed(speed);
            jump.stayedUp = jump.stayedUp && upright();
            bool airborne = !bike().wheels[0].collider->isGrounded() && !bike().wheels[1].collider->isGrounded();
            if (airborne && position().z > kRampTop) flying = true, jump.flight += kStep;
            if (flying && !airborne) landedFor += kStep;
            return landedFor >= kAfterLanding;
        });
        jump.headingChange = engine::math::deltaAngle(before, heading());
        return jump;
    }

    // Full throttle up to `speed`, then into the wall at z 600 from `runUp` metres before it: the
    // furthest the bike gets.
    float rideIntoTheWall(float speed, float runUp) {
        runUpTo(speed); // and on at full throttle
        glm::vec3 at = position();
        body().setPosition({at.x, at.y, kWall - runUp});
        float furthest = at.z;
        ride(kIntoTheWall, [&] {
            furthest = std::max(furthest, position().z);
            return false;
        });
        return furthest;
    }

private:
    static constexpr float kRampX = -100.0f;
    static constexpr float kRampRunUpStart = 60.0f; // z where the bike is set on the ramp's lane
    static constexpr float kRampRunUp = 300.0f;     // and where on the straight it may be taken from
    static constexpr float kRampTop = 110.0f;
    static constexpr float kAfterLanding = 1.0f; // s on the ground before the heading is read
    static constexpr float kWall = 600.0f;
    static constexpr float kIntoTheWall = 5.0f; // s: the wall is reached from any run-up a test takes
    static constexpr float kHundred = 100.0f;   // HUD units, the speeds the figures are taken at
    static constexpr float kHundredFifty = 150.0f;
    static constexpr float kStraightEnd = 550.0f;   // clear of the wall at 600
    static constexpr float kLongestPull = 120.0f;   // s
    static constexpr float kLongestStop = 20.0f;    // s
    static constexpr float kStillRising = 0.5f;     // HUD units: a gain smaller than this...
    static constexpr float kTopSpeedSettle = 6.0f;  // ...for this long (s) is top speed
    static constexpr float kTurnEntrySpeed = 57.0f; // the turn is measured as it slows through 50
    static constexpr float kTurnOvershoot = 3.0f;   // the throttle shut above the entry speed
    static constexpr float kTurnSettle = 0.5f;      // s into the turn before measuring
    static constexpr float kTurnMeasure = 1.0f;     // s of the turn measured

    void settle() { ride(0.5f); }
    // From standing at full throttle along the straight until `speed`.
    void runUpTo(float speed) {
        settle();
        openThrottle();
        ride(kLongestPull, [&] {
            keepOnTheStraight();
            return bike().speed >= speed;
        });
    }
    void watchUpright(BikeFigures& figures) { figures.stayedUp = figures.stayedUp && upright(); }

    // A manual gearbox is shifted as the automatic one would: into first from neutral or reverse,
    // up past the up-shift revs, down below the down-shift revs.
    void shiftLikeARider() {
        BikeControl& b = bike();
        if (shiftKey_) release(shiftKey_);
        shiftKey_ = nullptr;
        if (b.bikeSetting.automaticGear || !throttle_) return;
        int last = static_cast<int>(b.bikeSetting.gears.size()) - 1;
        if (b.currentGear == 0 || (b.motorRPM > b.bikeSetting.shiftUpRPM && b.currentGear < last))
            shiftKey_ = "page up";
        else if (b.motorRPM < b.bikeSetting.shiftDownRPM && b.currentGear > 1) shiftKey_ = "page down";
        if (shiftKey_) press(shiftKey_);
    }

    TempFolder folder_{"motoroam-trial"};
    std::unique_ptr<engine::ServiceRegistry> services_ = testsupport::gameServices(folder_.path());
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    bool throttle_ = false;
    const char* shiftKey_ = nullptr;
};
