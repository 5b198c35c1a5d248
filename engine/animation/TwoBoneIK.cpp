/*
 * Places the middle joint by the law of cosines, then turns the upper bone to put it there and the
 * middle bone to aim the end. Bone lengths are measured from the current positions, so the solve
 * keeps them.
 */
#include "engine/animation/TwoBoneIK.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

// Any direction across `axis`, for when the hint runs along the limb.
glm::vec3 across(const glm::vec3& axis) {
    glm::vec3 other = std::abs(axis.x) < 0.9f ? math::kRight : math::kUp;
    return glm::normalize(glm::cross(axis, other));
}

glm::quat turnBetween(const glm::vec3& from, const glm::vec3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

} // namespace

void TwoBoneIK::solve(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target,
                      const glm::vec3& bendHint) {
    glm::vec3 root = upper.position();
    glm::vec3 joint = middle.position();
    float upperLength = glm::distance(root, joint);
    float lowerLength = glm::distance(joint, end.position());
    // A bone of almost no length has no direction to turn, so the limb is left as it is.
    if (upperLength < kTiny || lowerLength < kTiny) return;

    glm::vec3 toTarget = target - root;
    float distance = glm::length(toTarget);
    glm::vec3 along = distance > kTiny ? toTarget / distance : glm::normalize(end.position() - root);
    // Out of reach the limb goes straight; folded tighter than it can, it opens to its shortest.
    float reach = std::clamp(distance, std::max(std::abs(upperLength - lowerLength), kTiny), upperLength + lowerLength);
    // Only the part of the hint across the limb can bend it. If none is left, the current bend is
    // kept, and a straight limb takes any perpendicular.
    glm::vec3 bend = math::projectOnPlane(bendHint, along);
    if (glm::length(bend) < kTiny) bend = math::projectOnPlane(joint - root, along);
    bend = glm::length(bend) < kTiny ? across(along) : glm::normalize(bend);

    // Bones of 3 and 4 with a reach of 5 give (9 + 25 - 16) / 30 = 0.6, so the joint sits 1.8
    // along and 2.4 out.
    float cosine = std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                  (2.0f * upperLength * reach),
                              -1.0f, 1.0f);
    glm::vec3 newJoint = root + upperLength * (cosine * along + std::sqrt(1.0f - cosine * cosine) * bend);
    upper.setRotation(turnBetween(joint - root, newJoint - root) * upper.rotation());

    // Read again because turning the upper bone has moved the joint.
    glm::vec3 pivot = middle.position();
    glm::vec3 goal = root + reach * along;
    middle.setRotation(turnBetween(end.position() - pivot, goal - pivot) * middle.rotation());
}

} // namespace engine
