#pragma once
// A box collider: size along the object's axes, centred at `center` in the object's frame.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

} // namespace engine
