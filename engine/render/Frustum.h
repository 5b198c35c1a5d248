#pragma once
// The six planes of what a camera (or the sun's shadow box) sees, for throwing away what it cannot.
#include "engine/core/Bounds.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Frustum {
public:
    // From a GL view-projection matrix (clip depth -w..w); planes face inwards.
    explicit Frustum(const glm::mat4& viewProjection);

    bool intersects(const Bounds& box) const;
    bool intersectsSphere(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

} // namespace engine
