#pragma once
// A sphere collider around `center` in the object's frame.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
};

} // namespace engine
