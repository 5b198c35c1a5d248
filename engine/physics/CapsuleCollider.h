#pragma once
// A capsule collider: `height` end to end including the caps, along the object's X (0), Y (1)
// or Z (2) axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int axis() const { return axis_; }
    void setAxis(int axis);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
    glm::vec3 center_{0.0f};
};

} // namespace engine
