#pragma once
// One lane of the road traffic: a polyline in world space that cars drive from its first point to
// its last, at the lane's speed, then continue onto one of the `next` lanes (none: the car leaves).
#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct TrafficLane {
    std::vector<glm::vec3> points;
    float speed = 12.0f; // m/s
    std::vector<int> next;

    float length() const;
    // The point `distance` metres along the lane, held to its ends.
    glm::vec3 pointAt(float distance) const;
    // Appends the stretch between two distances along the lane: its end points and the corners
    // between them.
    void appendStretch(float from, float to, std::vector<glm::vec3>& out) const;

    // Where on the segment a..b (0 at a, 1 at b) lies nearest to `point`.
    static float nearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
};

} // namespace engine
