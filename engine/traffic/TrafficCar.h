#pragma once
// A car of the road traffic: a kinematic body that drives its controller's lanes at the lane
// speed, keeps its distance from what is ahead in its path (cars, the followed object) and pushes
// anything dynamic it runs into. Switching its object off takes it off the road; the controller
// puts it back on when it reuses it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class TrafficController;

class TrafficCar : public Component {
public:
    static constexpr int kLayer = 10;
    static constexpr float kWidth = 1.8f;
    static constexpr float kHeight = 1.5f;
    static constexpr float kLength = 4.2f;
    // Free space a car leaves behind the car ahead when it stops, and in front of the followed object.
    static constexpr float kCarGap = 2.0f;
    static constexpr float kFollowedGap = 4.0f;

    int lane() const { return lane_; }
    float distance() const { return distance_; } // metres along the lane
    float speed() const { return speed_; }
    // Standing at the end of a lane that leads nowhere, waiting to be recycled.
    bool atDeadEnd() const { return deadEnd_; }

    void fixedUpdate() override;

private:
    friend class TrafficController;

    // Puts the car on a lane of `controller`, at speed, facing along the lane. The controller does
    // it while the car is switched off, so the body arrives there without sweeping the way.
    void place(TrafficController& controller, int lane, float distance);

    // The point `offset` metres ahead of the car along its way (behind it when negative), reaching
    // into the lanes it came from and goes to.
    glm::vec3 pointAlong(float offset) const;
    // How far the car may still go before it has to stand, up to `look` metres.
    float room(float look);
    void considerObstacle(const glm::vec3& position, const glm::vec3* heading, float reach, float& nearest) const;
    void advance(float metres);
    // On the lane at the car's distance, facing along the chord from a little behind to a little
    // ahead, which turns it smoothly through corners.
    void pose();

    Handle<TrafficController> controller_;
    int lane_ = 0;
    int previousLane_ = -1;
    int nextLane_ = -1; // chosen on entering a lane, so the car can see into it
    float previousLength_ = 0.0f;
    float laneLength_ = 0.0f;
    float distance_ = 0.0f;
    float speed_ = 0.0f;
    bool deadEnd_ = false;
    std::vector<glm::vec3> path_; // the road ahead, rebuilt every step
};

} // namespace engine
