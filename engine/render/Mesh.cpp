/*
 * Takes over the geometry, grows the bounds around its vertices and numbers the mesh.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes made on different threads still get different ids.
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), bounds_(Bounds::empty()), id_(nextMeshId++) {
    for (const Vertex& v : vertices_) bounds_.encapsulate(v.position);
}

} // namespace engine
