/*
 * Drives one car along its controller's lanes in fixed steps. Each step measures the free way
 * ahead with room(), picks a speed from which the car can still stop within it, and moves with
 * advance(), which crosses into the next lane where needed and ends by setting the transform in
 * pose(). The next lane is chosen on entering a lane, so the road room() looks along is the one
 * advance() then takes. Until place() has set a controller, fixedUpdate() does nothing.
 */
#include "engine/traffic/TrafficCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/traffic/TrafficController.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kAcceleration = 2.5f;
constexpr float kPlannedBraking = 4.0f; // the speed is chosen so this always stops the car in time
constexpr float kHardBraking = 9.0f;
constexpr float kSteerChord = 4.0f;    // metres to each side of the car
constexpr float kPathHalfWidth = 2.0f; // what is nearer the path than this is in the way
constexpr float kShortestLook = 12.0f; // plus the braking distance at the lane speed
constexpr float kFollowedHalfLength = 1.0f;
constexpr float kSameWay = 0.5f; // a car ahead counts when it heads within 60 degrees of the path
constexpr float kAtEnd = 0.05f;

} // namespace

void TrafficCar::place(TrafficController& controller, int lane, float distance) {
    controller_ = controller;
    lane_ = lane;
    const TrafficLane& road = controller.lanes[static_cast<std::size_t>(lane)];
    laneLength_ = road.length();
    distance_ = std::clamp(distance, 0.0f, laneLength_);
    // Clears what an earlier use left behind: with an old previous lane still set, pointAlong()
    // would reach back into it and pose() would turn the car towards the wrong road.
    previousLane_ = -1;
    nextLane_ = controller.chooseNext(lane);
    speed_ = road.speed;
    deadEnd_ = false;
    pose();
}

void TrafficCar::fixedUpdate() {
    if (!controller_) return;
    const float dt = Time::kFixedDeltaTime;
    const float cruise = controller_->lanes[static_cast<std::size_t>(lane_)].speed;
    // On a 10 m/s lane this is 12 + 4.2 + 100 / 8 = 28.7 m.
    const float look = kShortestLook + kLength + cruise * cruise / (2.0f * kPlannedBraking);
    const float free = std::max(room(look), 0.0f);
    // The speed that planned braking can take off within the free way: 8 m allow sqrt(2 * 4 * 8) =
    // 8 m/s, and 0 m allow none. room() goes negative inside a gap, so the clamp above also keeps
    // the root valid.
    const float target = std::min(cruise, std::sqrt(2.0f * kPlannedBraking * free));
    speed_ = math::moveTowards(speed_, target, (target > speed_ ? kAcceleration : kHardBraking) * dt);
    // Never past the stopping point, whatever turned up in the way.
    const float step = std::min(speed_ * dt, free);
    // Keeps the speed really driven, so a car whose step was cut short picks up again from there.
    speed_ = step / dt;
    if (step > 0.0f) advance(step);
}

glm::vec3 TrafficCar::pointAlong(float offset) const {
    const std::vector<TrafficLane>& lanes = controller_->lanes;
    const float at = distance_ + offset;
    // Past the end, the rest counts from the start of the next lane: 32 m on a 30 m lane is 2 m
    // into the next.
    if (at > laneLength_ && nextLane_ >= 0) return lanes[static_cast<std::size_t>(nextLane_)].pointAt(at - laneLength_);
    if (at < 0.0f && previousLane_ >= 0)
        return lanes[static_cast<std::size_t>(previousLane_)].pointAt(previousLength_ + at);
    return lanes[static_cast<std::size_t>(lane_)].pointAt(at);
}

float TrafficCar::room(float look) {
    const std::vector<TrafficLane>& lanes = controller_->lanes;
    path_.clear();
    lanes[static_cast<std::size_t>(lane_)].appendStretch(distance_, std::min(distance_ + look, laneLength_), path_);
    const float beyond = distance_ + look - laneLength_;
    float nearest = look;
    if (nextLane_ < 0) nearest = laneLength_ - distance_; // a dead end: stop at it
    else if (beyond > 0.0f) lanes[static_cast<std::size_t>(nextLane_)].appendStretch(0.0f, beyond, path_);

    const glm::vec3 here = transform().position();
    const float horizon = look + kLength;
    for (const Handle<TrafficCar>& car : controller_->cars()) {
        if (!car || car.get() == this || !car->gameObject().activeInHierarchy()) continue;
        const glm::vec3 there = car->transform().position();
        if (glm::dot(there - here, there - here) > horizon * horizon) continue;
        const glm::vec3 heading = car->transform().forward();
        considerObstacle(there, &heading, kLength * 0.5f + kCarGap, nearest);
    }
    // No heading is passed, so the followed object blocks the path whichever way it faces.
    if (Transform* followed = controller_->followed())
        considerObstacle(followed->position(), nullptr, kFollowedHalfLength + kFollowedGap, nearest);
    return nearest;
}

// Lowers `nearest` to the way left before this obstacle and never raises it. Another car 20 m
// along the path leaves 20 - 2.1 to the front bumper - (2.1 + 2) of reach = 13.8 m.
void TrafficCar::considerObstacle(const glm::vec3& position, const glm::vec3* heading, float reach,
                                  float& nearest) const {
    float closest = kPathHalfWidth;
    float along = 0.0f; // where on the path it is; 0: off the path or behind the car
    float travelled = 0.0f;
    for (std::size_t k = 1; k < path_.size(); ++k) {
        const glm::vec3 &a = path_[k - 1], &b = path_[k];
        const float length = glm::distance(a, b);
        // Repeated points have no direction, and dividing by their length below would be a
        // division by zero.
        if (length <= 0.0f) continue;
        const float t = TrafficLane::nearestOnSegment(a, b, position);
        const float offset = glm::distance(position, glm::mix(a, b, t));
        if (offset < closest && (!heading || glm::dot(*heading, (b - a) / length) > kSameWay)) {
            closest = offset;
            along = travelled + t * length;
        }
        travelled += length;
    }
    // Only what is ahead of the front bumper is in the way; beside the car it is being passed.
    if (along > kLength * 0.5f) nearest = std::min(nearest, along - kLength * 0.5f - reach);
}

void TrafficCar::advance(float metres) {
    const std::vector<TrafficLane>& lanes = controller_->lanes;
    distance_ += metres;
    // A loop, since one step may run over more than one short lane.
    while (distance_ > laneLength_ && nextLane_ >= 0) {
        distance_ -= laneLength_;
        previousLane_ = lane_;
        previousLength_ = laneLength_;
        lane_ = nextLane_;
        laneLength_ = lanes[static_cast<std::size_t>(lane_)].length();
        nextLane_ = controller_->chooseNext(lane_);
    }
    // The margin lets a car count as arrived without reaching the exact end.
    if (nextLane_ < 0 && distance_ >= laneLength_ - kAtEnd) {
        distance_ = std::min(distance_, laneLength_);
        deadEnd_ = true;
    }
    pose();
}

void TrafficCar::pose() {
    const glm::vec3 here = controller_->lanes[static_cast<std::size_t>(lane_)].pointAt(distance_);
    const glm::vec3 chord = pointAlong(kSteerChord) - pointAlong(-kSteerChord);
    const float length = glm::length(chord);
    transform().setPositionAndRotation(here,
                                       length > 0.1f ? math::lookRotation(chord / length) : transform().rotation());
}

} // namespace engine
