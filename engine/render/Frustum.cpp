#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix: each plane is the w row plus or minus the x, y or z row.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis * 2)] = w + row(axis);
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = w - row(axis);
    }
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::intersects(const Bounds& box) const {
    const glm::vec3 c = box.center();
    const glm::vec3 e = box.extents();
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        if (glm::dot(n, c) + p.w < -glm::dot(glm::abs(n), e)) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

} // namespace engine
