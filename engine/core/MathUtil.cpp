/*
 * Gives the scalar, angle, vector and rotation arithmetic that moving things needs, without
 * keeping state: smoothDamp's velocity belongs to the caller. Angle functions take differences
 * along the shorter arc by way of deltaAngle and repeat. Many functions handle zero lengths or
 * rounding explicitly, so that a degenerate input gives a defined result instead of NaN.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// An empty range answers 0 rather than dividing by zero.
float inverseLerp(float a, float b, float value) { return a == b ? 0.0f : clamp01((value - a) / (b - a)); }

// floor, unlike fmod, brings negatives into range: repeat(-30, 360) is 330. The clamp catches
// rounding at either end.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20 below.
    float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    // Within reach, the target is returned as given, so going from 350 to 10 ends on 10 and not on
    // 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// Critically damped spring, the usual closed form: stable at any frame time.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits its speed; the target is then moved to
    // match the shortened distance.
    float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Both sides agree when the result has reached or passed the real target, from below or from
    // above. It then lands on the target with zero velocity, so it does not swing back.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = dt > 0.0f ? (result - originalTarget) / dt : 0.0f;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // The target is restated as the nearest equivalent angle to current, so the spring never takes
    // the long way round.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed, dt);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

glm::vec3 normalizedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    // Vectors this short have no dependable direction, so they count as zero.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 projectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    float sq = glm::dot(normal, normal);
    // Dividing by the squared length lets normal have any length: (1, 2, 0) against (0, 2, 0)
    // gives (1, 0, 0). A near-zero normal leaves v unchanged.
    return sq < 1e-12f ? v : v - normal * (glm::dot(v, normal) / sq);
}

float angle(const glm::vec3& from, const glm::vec3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float unsignedAngle = angle(from, to);
    // Positive when the turn follows the cross product along axis: from forward to right about up
    // is +90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    // The axis may have any length but zero, which cannot be normalised.
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

// In a quaternion product the rightmost factor acts first, hence Z is written last.
glm::quat euler(float x, float y, float z) { return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward); }

glm::quat euler(const glm::vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

namespace {
float wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line. Values a hair under
    // 360 are reported as 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}
} // namespace

glm::vec3 eulerAngles(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[column][row]
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Close to straight up or down, Y and Z turn about the same line and only their combination
    // can be known. The other branch gives it all to Y and sets Z to 0.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = normalizedOrZero(forward);
    // No direction to look in gives the identity rotation.
    if (f == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        right = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
    }
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(f, right);
    // The columns are where +X, +Y and +Z end up. trueUp replaces up because the caller's vector
    // need not be perpendicular to forward.
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the angle, hence the doubling below.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float total = angle(from, to);
    if (total <= maxDegrees || total == 0.0f) return to;
    // The fraction of the arc that maxDegrees covers: 30 of 90 degrees gives a third.
    return glm::slerp(from, to, maxDegrees / total);
}

} // namespace engine::math
