/*
 * Builds a Bullet triangle shape from a vertex and index list, with the scale baked into the
 * vertices.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace engine {

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

std::unique_ptr<detail::Shape> MeshCollider::makeShape(const glm::vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    auto vertex = [&](std::uint32_t index) { return detail::toBt(vertices_.at(index) * scale); };
    // One or two indices left over at the end are ignored, so 7 indices give 2 triangles. An index
    // past the last vertex throws from at().
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        mesh->addTriangle(vertex(indices_[i]), vertex(indices_[i + 1]), vertex(indices_[i + 2]));
    if (mesh->getNumTriangles() == 0) return nullptr;
    auto shape = std::make_unique<detail::Shape>();
    auto triangles = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    shape->seams = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(triangles.get(), shape->seams.get());
    shape->shape = std::move(triangles);
    // The triangle shape reads this mesh in place, so the mesh is handed to the same Shape to live
    // alongside it.
    shape->mesh = std::move(mesh);
    return shape;
}

} // namespace engine
