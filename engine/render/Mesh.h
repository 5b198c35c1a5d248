#pragma once
// Triangles to draw: vertices with position, normal and colour, and the index list. A mesh does not
// change once made, so renderers share it and the GPU copy is made once.
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::white();
};

class Mesh {
public:
    // Triangles wind so that the cross product of their first two edges points out of the surface.
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    // Unique for the life of the program; the GPU cache is keyed by it.
    std::uint64_t id() const { return id_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t id_;
};

} // namespace engine
