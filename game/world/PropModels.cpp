/*
 * Assembles models from boxes, cylinders, spheres and cones and returns each as a Prop split into
 * paint, trim and glows. Parts are placed in metres around an origin at ground level, so a post of
 * height h is centred at h / 2. The broadleaf crown and the rock also pass through `faceted` for
 * hard, irregular faces. Each call builds its meshes anew, so a model placed many times is best
 * built once and added with several matrices.
 */
#include "game/world/PropModels.h"

#include "engine/render/MeshBuilder.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"

#include <cmath>
#include <map>

using engine::Color;
using engine::MeshBuilder;
using placement::at;

namespace {

const Color kDark{0.08f, 0.09f, 0.1f, 1};
const Color kMetal{0.32f, 0.33f, 0.35f, 1};
const Color kBark{0.36f, 0.25f, 0.16f, 1};

// The turn is multiplied on after the translation, so a part turns about its own centre and is
// then moved. Cylinders stand along Y: 90 degrees about Z lays one along X, about X along Z.
glm::mat4 turned(const glm::vec3& position, float degrees, const glm::vec3& axis) {
    return glm::rotate(at(position), glm::radians(degrees), axis);
}

// A unit hash of a corner's position, so corners that meet move together.
float hashOf(const glm::vec3& p, std::uint32_t seed, int axis) {
    // Rounding to whole millimetres lets corners that differ only by float error hash alike:
    // 1.00001 and 0.99999 both give 1000. Otherwise a jittered mesh could open at its seams.
    auto q = [](float v) { return static_cast<std::int32_t>(std::lround(v * 1000.0f)); };
    std::uint32_t h = seed * 0x9E3779B9u + static_cast<std::uint32_t>(axis) * 0x85EBCA6Bu;
    for (std::int32_t v : {q(p.x), q(p.y), q(p.z)}) {
        h ^= static_cast<std::uint32_t>(v) + 0x9E3779B9u + (h << 6) + (h >> 2);
        h *= 0x27D4EB2Du;
    }
    // The top 24 bits fit a float exactly. They give 0 to just under 1, stretched to -1 to just
    // under 1: h >> 8 = 0x800000 yields 0.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

} // namespace

// Each segment gets six vertices of its own, so no normal is shared and the edges stay hard: 7
// segments make 42 vertices and 14 triangles.
std::shared_ptr<const engine::Mesh> PropModels::cone(float radius, float height, int segments, const Color& color) {
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    auto rim = [&](int i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(radius * std::sin(a), 0.0f, radius * std::cos(a));
    };
    const glm::vec3 apex(0.0f, height, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = rim(i), b = rim(i + 1);
        auto first = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 side = glm::normalize(glm::cross(apex - a, b - a));
        for (const glm::vec3& p : {a, apex, b}) vertices.push_back({p, side, color});
        for (const glm::vec3& p : {a, b, glm::vec3(0.0f)}) vertices.push_back({p, {0, -1, 0}, color});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 3, first + 4, first + 5});
    }
    return std::make_shared<const engine::Mesh>(std::move(vertices), std::move(indices));
}

// Vertices are unshared because a corner common to two faces could hold only one normal. The shift
// applies to each axis and grows with the distance from the mesh's origin, not its middle, so
// where parts sit before this call changes the result.
std::shared_ptr<const engine::Mesh> PropModels::faceted(const engine::Mesh& mesh, float jitter, std::uint32_t seed) {
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    auto moved = [&](const glm::vec3& p) {
        if (jitter == 0.0f) return p;
        return p + jitter * glm::length(p) * glm::vec3(hashOf(p, seed, 0), hashOf(p, seed, 1), hashOf(p, seed, 2));
    };
    const auto& source = mesh.vertices();
    const auto& triangles = mesh.indices();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const engine::Vertex& a = source[triangles[i]];
        const engine::Vertex& b = source[triangles[i + 1]];
        const engine::Vertex& c = source[triangles[i + 2]];
        const glm::vec3 pa = moved(a.position), pb = moved(b.position), pc = moved(c.position);
        const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
        // The cross product's length is twice the triangle's area. Collapsed triangles are
        // dropped, since normalizing a zero vector would give NaN normals.
        if (glm::dot(cross, cross) < 1e-12f) continue;
        const glm::vec3 normal = glm::normalize(cross);
        auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({pa, normal, a.color});
        vertices.push_back({pb, normal, b.color});
        vertices.push_back({pc, normal, c.color});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    return std::make_shared<const engine::Mesh>(std::move(vertices), std::move(indices));
}

Prop PropModels::car() {
    Prop car;
    car.paint = MeshBuilder()
                    .box({1.8f, 0.62f, 4.3f}, Color::white(), at({0.0f, 0.55f, 0.0f}))
                    .box({1.62f, 0.08f, 2.0f}, Color::white(), at({0.0f, 1.43f, -0.25f}))
                    .build();
    MeshBuilder trim;
    trim.box({1.6f, 0.56f, 2.2f}, palette::kGlass, at({0.0f, 1.14f, -0.25f}));
    trim.box({1.84f, 0.2f, 0.2f}, kMetal, at({0.0f, 0.38f, 2.12f}));
    trim.box({1.84f, 0.2f, 0.2f}, kMetal, at({0.0f, 0.38f, -2.12f}));
    trim.box({1.6f, 0.14f, 0.06f}, {0.95f, 0.95f, 0.85f, 1}, at({0.0f, 0.68f, 2.16f}));
    trim.box({1.6f, 0.14f, 0.06f}, {0.75f, 0.05f, 0.05f, 1}, at({0.0f, 0.7f, -2.16f}));
    // One cylinder per axle serves both wheels: 1.86 m long, it shows 3 cm on either side of the
    // 1.8 m body. Centred one radius up, it touches the ground.
    for (float z : {-1.35f, 1.35f}) trim.cylinder(0.34f, 1.86f, 8, kDark, turned({0.0f, 0.34f, z}, 90.0f, {0, 0, 1}));
    car.trim = trim.build();
    return car;
}

Prop PropModels::streetLamp() {
    Prop lamp;
    lamp.trim = MeshBuilder()
                    .cylinder(0.16f, 0.5f, 8, kMetal, at({0.0f, 0.25f, 0.0f}))
                    .cylinder(0.09f, 7.0f, 8, kMetal, at({0.0f, 3.5f, 0.0f}))
                    .box({0.1f, 0.1f, 1.7f}, kMetal, at({0.0f, 6.95f, 0.8f}))
                    .box({0.46f, 0.16f, 0.8f}, kMetal, at({0.0f, 6.95f, 1.65f}))
                    .build();
    // The panel reaches 3.5 cm below the lamp head, so it shows from beneath. It only glows;
    // lighting the street takes a separate SceneryBatch::light.
    lamp.glows.emplace_back(
        SceneryBatch::Look::Lamps,
        MeshBuilder().box({0.38f, 0.05f, 0.66f}, {1.0f, 0.95f, 0.8f, 1}, at({0.0f, 6.86f, 1.65f})).build());
    return lamp;
}

Prop PropModels::trafficLight(bool green) {
    Prop light;
    MeshBuilder trim;
    trim.cylinder(0.08f, 3.9f, 8, kDark, at({0.0f, 1.95f, 0.0f}));
    trim.box({0.34f, 0.95f, 0.24f}, kDark, at({0.0f, 3.45f, 0.05f}));
    const float heights[] = {3.75f, 3.45f, 3.15f}; // red, amber, green
    for (int i = 0; i < 3; ++i) {
        // Unlit lenses become trim and the lit one a glow, so the two don't overlap. Amber stays
        // dark in both states.
        bool lit = (i == 0 && !green) || (i == 2 && green);
        if (!lit) trim.box({0.2f, 0.2f, 0.04f}, {0.15f, 0.14f, 0.12f, 1}, at({0.0f, heights[i], 0.18f}));
    }
    light.trim = trim.build();
    const float lit = green ? heights[2] : heights[0];
    light.glows.emplace_back(green ? SceneryBatch::Look::Green : SceneryBatch::Look::Red,
                             MeshBuilder().box({0.2f, 0.2f, 0.05f}, Color::white(), at({0.0f, lit, 0.18f})).build());
    return light;
}

Prop PropModels::tree() {
    Prop tree;
    tree.trim = MeshBuilder().cylinder(0.22f, 2.6f, 6, kBark, at({0.0f, 1.3f, 0.0f})).build();
    MeshBuilder crown;
    crown.sphere(1.9f, 7, 4, {0.36f, 0.55f, 0.24f, 1}, at({0.0f, 3.6f, 0.0f}));
    crown.sphere(1.4f, 6, 4, {0.42f, 0.6f, 0.26f, 1}, at({0.7f, 4.6f, 0.3f}));
    crown.sphere(1.2f, 6, 4, {0.32f, 0.5f, 0.22f, 1}, at({-0.6f, 4.3f, -0.5f}));
    // Jitter is measured from the tree's foot: a corner 4 m away moves by up to 0.32 m per axis.
    // The fixed seed gives every tree the same crown.
    tree.paint = faceted(*crown.build(), 0.08f, 11);
    return tree;
}

Prop PropModels::pine() {
    Prop pine;
    pine.trim = MeshBuilder().cylinder(0.2f, 1.6f, 6, kBark, at({0.0f, 0.8f, 0.0f})).build();
    const Color needles{0.2f, 0.4f, 0.24f, 1};
    MeshBuilder crown;
    // Each cone starts below the tip of the one under it (bases at 1.2, 3.0 and 4.7 m, tips at
    // 4.8, 6.0 and 7.3), so no gap shows between the tiers.
    crown.add(*cone(2.3f, 3.6f, 7, needles), at({0.0f, 1.2f, 0.0f}));
    crown.add(*cone(1.8f, 3.0f, 7, needles), at({0.0f, 3.0f, 0.0f}, 20.0f));
    crown.add(*cone(1.2f, 2.6f, 7, needles), at({0.0f, 4.7f, 0.0f}, 40.0f));
    pine.paint = crown.build();
    return pine;
}

Prop PropModels::rock(std::uint32_t seed) {
    Prop rock;
    rock.paint =
        faceted(*MeshBuilder().sphere(0.5f, 6, 4, Color::white(), at({0.0f, 0.25f, 0.0f})).build(), 0.3f, seed);
    return rock;
}

Prop PropModels::airliner() {
    Prop plane;
    const Color white{0.93f, 0.94f, 0.95f, 1};
    MeshBuilder body;
    body.cylinder(2.0f, 30.0f, 14, white, turned({0.0f, 3.4f, 0.0f}, 90.0f, {1, 0, 0}));
    body.sphere(2.0f, 14, 8, white, at({0.0f, 3.4f, 15.0f}, 0.0f, {1.0f, 1.0f, 1.8f}));
    body.add(*cone(2.0f, 9.0f, 14, white), turned({0.0f, 3.4f, -15.0f}, -90.0f, {1, 0, 0}));
    body.box({1.6f, 0.5f, 1.2f}, palette::kGlass, at({0.0f, 4.3f, 17.6f}));
    for (float side : {-1.0f, 1.0f}) {
        body.box({15.0f, 0.45f, 5.5f}, white,
                 glm::rotate(at({side * 8.5f, 2.6f, 0.5f}), glm::radians(side * -18.0f), {0, 1, 0}));
        body.cylinder(0.9f, 3.6f, 10, {0.7f, 0.72f, 0.75f, 1}, turned({side * 6.5f, 1.7f, 3.0f}, 90.0f, {1, 0, 0}));
        body.box({5.5f, 0.3f, 2.6f}, white,
                 glm::rotate(at({side * 3.2f, 4.6f, -19.0f}), glm::radians(side * -20.0f), {0, 1, 0}));
        body.cylinder(0.45f, 0.4f, 8, kDark, turned({side * 2.6f, 0.45f, -1.0f}, 90.0f, {0, 0, 1}));
    }
    body.cylinder(0.4f, 0.35f, 8, kDark, turned({0.0f, 0.4f, 12.5f}, 90.0f, {0, 0, 1}));
    for (int i = 0; i < 14; ++i)
        body.box({4.05f, 0.35f, 0.5f}, palette::kGlass, at({0.0f, 4.2f, 10.0f - static_cast<float>(i) * 1.6f}));
    plane.trim = body.build();
    plane.paint = MeshBuilder()
                      .box({0.5f, 6.5f, 5.0f}, Color::white(),
                           glm::rotate(at({0.0f, 8.0f, -19.5f}), glm::radians(-25.0f), {1, 0, 0}))
                      .box({4.08f, 0.3f, 26.0f}, Color::white(), at({0.0f, 3.0f, 0.0f}))
                      .build();
    return plane;
}

Prop PropModels::container() {
    Prop box;
    // The body spans 0.05 to 2.55 m in height, so containers stacked every 2.6 m keep a 10 cm seam
    // between them.
    box.paint = MeshBuilder().box({2.44f, 2.5f, 12.1f}, Color::white(), at({0.0f, 1.3f, 0.0f})).build();
    return box;
}
