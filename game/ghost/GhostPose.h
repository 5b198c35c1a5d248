#pragma once
// Where a bike's visible body stood at one moment of a run: its place and its turn, leaning and
// lifting included, so a replay shows the bike as it was ridden.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct GhostPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The pose a share `along` (0 to 1) of the way from `from` to `to`.
    static GhostPose Blend(const GhostPose& from, const GhostPose& to, float along) {
        return {glm::mix(from.position, to.position, along), glm::slerp(from.rotation, to.rotation, along)};
    }
};
