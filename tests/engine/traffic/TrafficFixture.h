/*
 * Builds the world the traffic tests run in and supplies the geometry they measure with.
 * TrafficWorld owns an engine whose active scene holds the ground and one controller; tests set
 * lanes on that controller, call step() or run(), and read the cars back. The lane builders give
 * closed or dead-end routes, and the two geometry checks work on lanes and transforms alone,
 * without the physics engine.
 */
#pragma once
// A real engine with flat ground and a traffic controller, lane layouts to drive, and the checks
// the traffic tests share.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::test {

// Both ways round a 400 x 160 m rectangle centred on `centre`, lanes 4 m apart; each loops onto
// itself.
inline std::vector<TrafficLane> loopLanes(glm::vec3 centre = glm::vec3(0.0f), float speed = 12.0f) {
    auto at = [&](float x, float z) { return centre + glm::vec3(x, 0.0f, z); };
    // The first corner is repeated at the end to close the loop. The lane leads to index 0 and the
    // inner one to index 1, so the pair must stand first in the controller's list or have its
    // links set anew.
    TrafficLane outer{{at(-200, -80), at(200, -80), at(200, 80), at(-200, 80), at(-200, -80)}, speed, {0}};
    TrafficLane inner{{at(-196, -76), at(-196, 76), at(196, 76), at(196, -76), at(-196, -76)}, speed, {1}};
    return {outer, inner};
}

// Along +Z from the origin, leading nowhere.
inline TrafficLane straightLane(float length, float speed = 12.0f) {
    return {{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, length)}, speed, {}};
}

// Takes the smallest distance over all the segments. A lane with fewer than two points has no
// segment and gives the largest float, which fails any upper limit.
inline float distanceToLane(const TrafficLane& lane, const glm::vec3& point) {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t k = 1; k < lane.points.size(); ++k) {
        const glm::vec3 &a = lane.points[k - 1], &b = lane.points[k];
        // nearestOnSegment gives the fraction of the way from a to b, which mix turns back into a
        // point.
        nearest = std::min(nearest, glm::distance(point, glm::mix(a, b, TrafficLane::nearestOnSegment(a, b, point))));
    }
    return nearest;
}

// Whether two cars' footprints (boxes turned about the vertical) overlap: separating axes in 2D.
inline bool footprintsOverlap(const Transform& a, const Transform& b) {
    const glm::vec2 half(TrafficCar::kWidth * 0.5f, TrafficCar::kLength * 0.5f);
    auto axes = [](const Transform& t) {
        glm::vec3 r = t.right(), f = t.forward();
        // Dropping the height shortens the axis of a tilted car, so it is brought back to length 1
        // before being used as a direction.
        return std::vector<glm::vec2>{glm::normalize(glm::vec2(r.x, r.z)), glm::normalize(glm::vec2(f.x, f.z))};
    };
    const std::vector<glm::vec2> axesA = axes(a), axesB = axes(b);
    const glm::vec3 d3 = b.position() - a.position();
    const glm::vec2 d(d3.x, d3.z);
    // Two rectangles are apart exactly when a gap shows along one of their four side directions,
    // so the first gap found settles it.
    for (const auto& axis : {axesA[0], axesA[1], axesB[0], axesB[1]}) {
        auto extent = [&](const std::vector<glm::vec2>& own) {
            // Half the length of the box's shadow on the axis. For an unturned car and the Z axis
            // the width adds nothing and the result is half the car's length.
            return half.x * std::abs(glm::dot(own[0], axis)) + half.y * std::abs(glm::dot(own[1], axis));
        };
        // Two cars in line, centres farther apart than one car length, leave a gap here. At
        // exactly one length they touch, which still counts as overlapping.
        if (std::abs(glm::dot(d, axis)) > extent(axesA) + extent(axesB)) return false;
    }
    return true;
}

// Kept apart from the test fixture so that a test can also build worlds of its own, one after
// another.
class TrafficWorld {
public:
    TrafficWorld() {
        GameObject& ground = scene().createObject("Ground");
        // The box is 1 m high with its centre at -0.5, which puts its upper face at height 0,
        // where the lanes lie.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<BoxCollider>().setSize({4000.0f, 1.0f, 4000.0f});
        traffic = &scene().createObject("Traffic").addComponent<TrafficController>();
    }

    Scene& scene() { return engine_.scenes().activeScene(); }

    void run(float seconds) {
        // Rounding to the nearest count keeps a quotient that comes out slightly below a whole
        // number from losing a step.
        for (long i = std::lround(seconds / Time::kFixedDeltaTime); i > 0; --i) step();
    }
    void step() { engine_.frame(Time::kFixedDeltaTime); }

    Transform& marker(const char* name, const glm::vec3& position) {
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        return object.transform();
    }

    std::vector<TrafficCar*> activeCars() const {
        std::vector<TrafficCar*> active;
        // Handles whose car no longer exists are skipped, and so are cars that are inactive
        // themselves or through a parent.
        for (const auto& car : traffic->cars())
            if (car && car->gameObject().activeInHierarchy()) active.push_back(car.get());
        return active;
    }

    // Points into the scene, which owns the component, so it is good only as long as this world
    // and its engine.
    TrafficController* traffic = nullptr;

private:
    Engine engine_;
};

// Protected inheritance lets the tests, which derive from this class, use the world's members
// directly by name.
class TrafficTest : public ::testing::Test, protected TrafficWorld {};

} // namespace engine::test
