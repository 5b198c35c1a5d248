#pragma once
// Vector and rotation helpers in the game's conventions: +X right, +Y up, +Z forward, angles in
// degrees, Euler rotations applied about Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const glm::vec3 kForward{0, 0, 1};
inline const glm::vec3 kUp{0, 1, 0};
inline const glm::vec3 kRight{1, 0, 0};

float clamp01(float value);
float lerp(float a, float b, float t); // t limited to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);
float repeat(float t, float length);
float deltaAngle(float current, float target); // shortest signed difference, -180..180
float lerpAngle(float a, float b, float t);    // along the shorter arc
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
glm::vec3 normalizedOrZero(const glm::vec3& v);
glm::vec3 projectOnPlane(const glm::vec3& v, const glm::vec3& normal);
float angle(const glm::vec3& from, const glm::vec3& to); // unsigned, degrees, 0 for a zero vector
float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

glm::quat euler(float x, float y, float z);
glm::quat euler(const glm::vec3& degrees);
glm::vec3 eulerAngles(const glm::quat& q); // each in 0..360
glm::quat angleAxis(float degrees, const glm::vec3& axis);
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float angle(const glm::quat& a, const glm::quat& b);

} // namespace engine::math
