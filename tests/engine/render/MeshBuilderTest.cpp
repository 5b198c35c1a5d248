/*
 * Builds meshes and judges them by properties that hold for a whole surface instead of by lists of
 * vertices: closed edges, outward winding, unit normals and bounds. The helpers take a finished
 * Mesh and return a count, a volume or a verdict, so one table of shapes can run through them all.
 * The later tests reuse them for surfaces that are open on purpose, for a height grid and for a
 * mesh merged from parts.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;
// Vertices at the same place count as one, so seams and hard edges do not look like holes.
Key weld(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Every edge of a closed surface is walked once each way by the two triangles that share it.
int unmatchedEdges(const Mesh& mesh) {
    // The key is an ordered pair of welded points, so A to B and B to A are counted apart. Welding
    // rounds to 1/10000 of a unit: x = 0.12341 and x = 0.12344 both become 1234.
    std::map<std::pair<Key, Key>, int> directed;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // Written as t + 2 < size() because size() - 2 would wrap round to a huge number on an empty
    // mesh.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) ++directed[{weld(v[idx[t + e]].position), weld(v[idx[t + (e + 1) % 3]].position)}];
    int unmatched = 0;
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        // Three things count against an edge: being walked twice the same way, having no partner,
        // or having a doubled partner. The rim of a hole is walked one way only, so each of its
        // edges adds exactly one, which lets the open shapes below expect exact numbers.
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++unmatched;
    }
    return unmatched;
}

// Triangles whose winding disagrees with their vertices' normals (outward is the cross product).
int misdirectedTriangles(const Mesh& mesh) {
    int wrong = 0;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with next to no area has no usable direction and counts as wrong. The three
        // normals are summed because on a smooth surface each one leans away from the flat face;
        // only their common direction has to agree with it.
        if (glm::length(face) < 1e-9f || glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    return wrong;
}

// Positive when the winding faces out of a closed surface (the divergence theorem).
float signedVolume(const Mesh& mesh) {
    // Each triangle spans a tetrahedron with the origin, whose signed volume is added up. On a
    // closed surface the parts outside cancel, so the origin need not lie inside the shape; a 2 by
    // 4 by 6 box gives 48 wherever it stands.
    float volume = 0.0f;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        volume += glm::dot(v[idx[t]].position, glm::cross(v[idx[t + 1]].position, v[idx[t + 2]].position)) / 6.0f;
    return volume;
}

bool unitNormals(const Mesh& mesh) {
    for (const Vertex& v : mesh.vertices())
        if (std::fabs(glm::length(v.normal) - 1.0f) > 1e-4f) return false;
    return true;
}

void expectBounds(const Mesh& mesh, const glm::vec3& min, const glm::vec3& max) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh.bounds().min[i], min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(mesh.bounds().max[i], max[i], 1e-4f) << "axis " << i;
    }
}

// Five corners, counter-clockwise. Their number matters further down, where the kerb without caps
// is open along every outline edge at both ends.
const std::vector<glm::vec2> kKerbOutline{{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.1f}, {0.0f, 0.15f}, {-0.3f, 0.1f}};
// An L-shaped outline has a reflex corner, which a fan would get wrong.
const std::vector<glm::vec2> kLOutline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// One row of the shape table: make adds the shape to a fresh builder, and min and max are the
// corners its finished bounds must have.
struct Shape {
    std::string name;
    std::function<void(MeshBuilder&)> make;
    glm::vec3 min, max;
};

} // namespace

TEST(MeshBuilder, ShapesAreClosedOutwardWoundWithUnitNormalsAndTheirBounds) {
    // The rightmost matrix applies first: the box turns 90 degrees about Z, so its half sizes 1,
    // 2, 3 become 2, 1, 3, and then it moves 5 along X, which gives x from 3 to 7.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), math::kPi * 0.5f, {0, 0, 1});
    // Some bounds need working out. Three sides put corners at 0, 120 and 240 degrees, so x goes
    // down to cos 120 = -0.5 and z out to sin 120 = 0.866. The bend ends at x = 4 heading 45
    // degrees between X and Z, so the 2 m wide outline reaches 2 * 0.7071 = 1.4142 further. The
    // clockwise outline and the mirrored box would turn inside out if the builder did not correct
    // their winding.
    const std::vector<Shape> shapes{
        {"box", [](MeshBuilder& b) { b.box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
        {"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 2.0f, 16); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder with 3 sides",
         [](MeshBuilder& b) { b.cylinder(1.0f, 1.0f, 3); },
         {-0.5f, -0.5f, -0.8660254f},
         {1, 0.5f, 0.8660254f}},
        {"torus", [](MeshBuilder& b) { b.torus(0.3f, 0.1f, 24, 12); }, {-0.4f, -0.1f, -0.4f}, {0.4f, 0.1f, 0.4f}},
        {"capsule", [](MeshBuilder& b) { b.capsule(0.5f, 3.0f, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"capsule that is a sphere",
         [](MeshBuilder& b) { b.capsule(0.5f, 1.0f, 8); },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"sphere", [](MeshBuilder& b) { b.sphere(2.0f, 16, 8); }, {-2, -2, -2}, {2, 2, 2}},
        {"ramp", [](MeshBuilder& b) { b.ramp({4, 2, 10}); }, {-2, -1, -5}, {2, 1, 5}},
        {"straight kerb",
         [](MeshBuilder& b) { b.extrusion(kKerbOutline, {{0, 0, 0}, {0, 0, 10}}); },
         {-0.3f, 0, 0},
         {0.3f, 0.15f, 10}},
        {"L outline along a bend",
         [](MeshBuilder& b) { b.extrusion(kLOutline, {{0, 0, 0}, {0, 0, 4}, {4, 0, 8}}); },
         {0, 0, 0},
         {5.4142136f, 2, 8}},
        {"clockwise outline",
         [](MeshBuilder& b) { b.extrusion({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0, 0, 0}, {0, 0, 1}}); },
         {0, 0, 0},
         {1, 1, 1}},
        {"turned and moved box",
         [&](MeshBuilder& b) { b.box({2, 4, 6}, Color::white(), turned); },
         {3, -1, -3},
         {7, 1, 3}},
        {"mirrored box",
         [](MeshBuilder& b) { b.box({1, 1, 1}, Color::white(), glm::scale(glm::mat4(1.0f), {-1, 1, 1})); },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        MeshBuilder builder;
        shape.make(builder);
        const auto mesh = builder.build();
        // An empty mesh would pass the edge, winding and normal checks with nothing to look at, so
        // it is ruled out first.
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_EQ(unmatchedEdges(*mesh), 0);
        EXPECT_EQ(misdirectedTriangles(*mesh), 0);
        // Winding and normals can agree and still both face inwards; the sign of the volume tells
        // that apart.
        EXPECT_GT(signedVolume(*mesh), 0.0f);
        EXPECT_TRUE(unitNormals(*mesh));
        expectBounds(*mesh, shape.min, shape.max);
    }
}

TEST(MeshBuilder, OpenTubeAndKerbWithoutCapsHaveOnlyTheirEndsOpen) {
    const auto tube = MeshBuilder().cylinder(1.0f, 2.0f, 12, Color::white(), glm::mat4(1.0f), false).build();
    // Twelve sides leave twelve unpaired edges on each rim, 2 * 12 = 24.
    EXPECT_EQ(unmatchedEdges(*tube), 24); // the two rims
    EXPECT_EQ(misdirectedTriangles(*tube), 0);
    const auto kerb = MeshBuilder().extrusion(kKerbOutline, {{0, 0, 0}, {0, 0, 3}}, Color::white(), false).build();
    // Five outline edges at each of the two ends.
    EXPECT_EQ(unmatchedEdges(*kerb), 10);
}

TEST(MeshBuilder, HeightfieldFollowsItsHeightsWithSlopeNormalsAndColours) {
    // Three columns by two rows rising 1 m per metre along X.
    const std::vector<float> heights{0, 1, 2, 0, 1, 2};
    // Counts the calls of the colour function, which must run once for each of the 3 * 2 = 6
    // vertices.
    int coloured = 0;
    const auto mesh = MeshBuilder()
                          .heightfield(heights, 3, 2, {1.0f, 2.0f},
                                       [&](const glm::vec3& p, const glm::vec3&) {
                                           ++coloured;
                                           return Color{p.y / 2, 0, 0, 1};
                                       })
                          .build();
    EXPECT_EQ(mesh->vertices().size(), 6u);
    // Three columns by two rows enclose two cells of two triangles each.
    EXPECT_EQ(mesh->triangleCount(), 4u);
    EXPECT_EQ(coloured, 6);
    // The grid is centred in X and Z, while heights are kept as given: three columns 1 m apart
    // span -1 to 1, and two rows 2 m apart do the same in Z.
    expectBounds(*mesh, {-1, 0, -1}, {1, 2, 1});
    EXPECT_EQ(misdirectedTriangles(*mesh), 0);
    EXPECT_TRUE(unitNormals(*mesh));
    // A rise of 1 per metre along X tips the normal 45 degrees back towards -X.
    const glm::vec3 slope = glm::normalize(glm::vec3(-1, 1, 0));
    for (const Vertex& v : mesh->vertices()) {
        EXPECT_NEAR(glm::dot(v.normal, slope), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.color.r, v.position.y / 2);
    }
    EXPECT_EQ(MeshBuilder().heightfield(heights, 3, 3, {1, 1}, {}).vertexCount(), 0u) << "too few heights for the grid";
}

TEST(MeshBuilder, MergedPartsKeepTheirPlacesAndTints) {
    const auto wheel = MeshBuilder().torus(0.3f, 0.1f, 12, 6).build();
    // The turn about Z comes first and lays the wheel's axis along X; the move then sets its
    // centre 0.4 up, which is its outer radius of 0.3 + 0.1.
    const glm::mat4 front =
        glm::translate(glm::mat4(1.0f), {0, 0.4f, 0.7f}) * glm::rotate(glm::mat4(1.0f), math::kPi * 0.5f, {0, 0, 1});
    const glm::mat4 rear =
        glm::translate(glm::mat4(1.0f), {0, 0.4f, -0.7f}) * glm::rotate(glm::mat4(1.0f), math::kPi * 0.5f, {0, 0, 1});
    const Color tyre{0.1f, 0.1f, 0.1f, 1};
    const auto bike =
        MeshBuilder().box({0.3f, 0.4f, 1.2f}, Color::white()).add(*wheel, front, tyre).add(*wheel, rear, tyre).build();
    // The box has 24 vertices, four for each of its six faces, since a hard edge needs a separate
    // normal per face.
    EXPECT_EQ(bike->vertices().size(), 24 + 2 * wheel->vertices().size());
    EXPECT_EQ(unmatchedEdges(*bike), 0);
    EXPECT_EQ(misdirectedTriangles(*bike), 0);
    // Signed volumes add up whether or not the parts overlap, so the sum also shows that neither
    // wheel was flipped or scaled on the way in.
    EXPECT_NEAR(signedVolume(*bike), 0.3f * 0.4f * 1.2f + 2 * signedVolume(*wheel), 1e-4f);
    // Along Z the wheels reach 0.7 + 0.4 = 1.1. Across X the box is the widest part, at 0.15
    // against 0.1 for a tyre.
    expectBounds(*bike, {-0.15f, -0.2f, -1.1f}, {0.15f, 0.8f, 1.1f}); // tyres stand on X, 0.4 m tall
    // Vertices stay in the order the parts were added, so the last belongs to the rear wheel and
    // the first to the box.
    EXPECT_EQ(bike->vertices().back().color, tyre);
    EXPECT_EQ(bike->vertices().front().color, Color::white());
    EXPECT_NE(bike->id(), wheel->id());
}
