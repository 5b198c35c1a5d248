#pragma once
// A triangle-mesh collider for ground, buildings and ramps: static, or kinematic at most (a
// mesh does not collide with another mesh or a heightfield).
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    // A triangle list: every three indices make one triangle, in the object's frame.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
