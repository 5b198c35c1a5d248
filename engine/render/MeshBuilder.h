#pragma once
// Makes the game's procedural meshes: boxes, cylinders, tyres, capsules, spheres, ramps, outlines
// extruded along a path, height grids, and merges of meshes, so a model of many parts is one draw.
// Shapes are centred on the origin and round ones stand on the Y axis; `at` places each part.
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class MeshBuilder {
public:
    // Colour of a height-grid vertex from its position and normal (grass on flats, rock on slopes).
    using GroundColor = std::function<Color(const glm::vec3& position, const glm::vec3& normal)>;

    MeshBuilder& box(const glm::vec3& size, const Color& color = Color::white(), const glm::mat4& at = glm::mat4(1.0f));
    MeshBuilder& cylinder(float radius, float height, int segments, const Color& color = Color::white(),
                          const glm::mat4& at = glm::mat4(1.0f), bool caps = true);
    // A ring about the Y axis: `radius` to the middle of the tube.
    MeshBuilder& torus(float radius, float tubeRadius, int segments, int tubeSegments,
                       const Color& color = Color::white(), const glm::mat4& at = glm::mat4(1.0f));
    // `height` is the whole length, end caps included (at least 2 * radius).
    MeshBuilder& capsule(float radius, float height, int segments, const Color& color = Color::white(),
                         const glm::mat4& at = glm::mat4(1.0f));
    MeshBuilder& sphere(float radius, int segments, int rings, const Color& color = Color::white(),
                        const glm::mat4& at = glm::mat4(1.0f));
    // A wedge in a box of `size`: the slope climbs from the bottom at -Z to the top at +Z.
    MeshBuilder& ramp(const glm::vec3& size, const Color& color = Color::white(),
                      const glm::mat4& at = glm::mat4(1.0f));
    // A closed 2D outline (x to the path's right, y up) swept along `path`; caps close both ends.
    MeshBuilder& extrusion(const std::vector<glm::vec2>& outline, const std::vector<glm::vec3>& path,
                           const Color& color = Color::white(), bool caps = true,
                           const glm::mat4& at = glm::mat4(1.0f));
    // A grid of `columns` x `rows` heights (row-major, rows along Z) centred on the origin in X and Z.
    MeshBuilder& heightfield(const std::vector<float>& heights, int columns, int rows, const glm::vec2& cellSize,
                             const GroundColor& color, const glm::mat4& at = glm::mat4(1.0f));
    // Another mesh, placed by `at`, its vertex colours multiplied by `tint`.
    MeshBuilder& add(const Mesh& mesh, const glm::mat4& at = glm::mat4(1.0f), const Color& tint = Color::white());

    std::size_t vertexCount() const { return vertices_.size(); }
    std::shared_ptr<const Mesh> build() const;

private:
    class Part;
    // A point of a profile turned about the Y axis: distance from the axis, height, and the
    // profile's normal there (outward, upward).
    struct ProfilePoint {
        float radius;
        float y;
        glm::vec2 normal;
    };
    MeshBuilder& lathe(const std::vector<ProfilePoint>& profile, int segments, const Color& color, const glm::mat4& at);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
