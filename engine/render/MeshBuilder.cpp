/*
 * Turns shape parameters into triangles appended to the builder's shared vertex and index arrays.
 * Flat-sided shapes go through Part::face, which gives each face its own vertices; cylinder,
 * torus, sphere and capsule only compute a profile and hand it to lathe, which turns it about the
 * Y axis. heightfield and add push vertices first and then index them from the vertex count noted
 * at their start. The shape methods return the builder so calls can be chained, and build makes a
 * Mesh from what has been gathered so far.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Positive when b lies counter-clockwise of a, zero when they are parallel; the area, corner and
// inside tests below rest on this sign.
float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<glm::vec2>& outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) area += cross2(outline[i], outline[(i + 1) % outline.size()]);
    return area * 0.5f;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so it also stops an ear
// from being clipped.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple polygon; returns index triples into `outline`.
std::vector<std::size_t> triangulate(const std::vector<glm::vec2>& outline) {
    std::vector<std::size_t> remaining(outline.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    // Walking a clockwise outline backwards makes convex corners come out positive below; the
    // indices still refer to the caller's order.
    if (signedArea(outline) < 0.0f) std::reverse(remaining.begin(), remaining.end());
    std::vector<std::size_t> triangles;
    // Each pass cuts off one corner whose triangle holds no other remaining point, so a simple
    // outline of n points ends as n - 2 triangles. Corners on a straight line are passed over as
    // well, since their triangle has no area.
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::size_t ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
            const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (cross2(b - a, c - b) <= 0.0f) continue; // reflex corner
            bool empty = true;
            for (std::size_t other : remaining)
                if (other != ia && other != ib && other != ic && insideTriangle(outline[other], a, b, c)) empty = false;
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break; // a self-touching outline: leave the rest open rather than loop
    }
    if (remaining.size() == 3) triangles.insert(triangles.end(), remaining.begin(), remaining.end());
    return triangles;
}

} // namespace

// One shape being added: places its vertices by the shape's matrix and keeps the winding outward
// even when the matrix mirrors.
class MeshBuilder::Part {
public:
    // Normals take the inverse transpose so they stay perpendicular to surfaces under uneven
    // scaling, which requires an invertible 3x3 part. A negative determinant of that part means
    // the matrix mirrors.
    Part(MeshBuilder& builder, const glm::mat4& at, const Color& color)
        : builder_(builder), at_(at), normalMatrix_(glm::transpose(glm::inverse(glm::mat3(at)))),
          mirrored_(glm::determinant(glm::mat3(at)) < 0.0f), color_(color) {}

    std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal) {
        return vertex(position, normal, color_);
    }
    // Returns the index in the builder's whole array, not within this shape, so it can go straight
    // into triangle. The normal is brought back to unit length because the normal matrix may scale
    // it.
    std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal, const Color& color) {
        builder_.vertices_.push_back(
            {glm::vec3(at_ * glm::vec4(position, 1.0f)), math::normalizedOrZero(normalMatrix_ * normal), color});
        return static_cast<std::uint32_t>(builder_.vertices_.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Mirroring reverses the apparent winding, and swapping two corners turns it back. Callers
        // can therefore wind their triangles as if the matrix did not mirror.
        if (mirrored_) std::swap(b, c);
        builder_.indices_.insert(builder_.indices_.end(), {a, b, c});
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat convex face from its corners in order (either way round), seen from `normal`'s side.
    void face(std::vector<glm::vec3> corners, const glm::vec3& normal) {
        // The first three corners decide the direction, so they must not lie on one line. The test
        // uses untransformed corners and normal; mirroring is left to triangle.
        if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0.0f)
            std::reverse(corners.begin(), corners.end());
        std::vector<std::uint32_t> ids;
        for (const glm::vec3& corner : corners) ids.push_back(vertex(corner, normal));
        // A fan from the first corner, which is why the face must be convex: four corners give (0,
        // 1, 2) and (0, 2, 3).
        for (std::size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1]);
    }

private:
    // Held by reference, so a Part must not outlive its builder; the methods below keep it as a
    // local.
    MeshBuilder& builder_;
    glm::mat4 at_;
    glm::mat3 normalMatrix_;
    bool mirrored_;
    Color color_;
};

MeshBuilder& MeshBuilder::box(const glm::vec3& size, const Color& color, const glm::mat4& at) {
    Part part(*this, at, color);
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            // The face's centre lies along this axis, and the other two axes span it. For size (2,
            // 4, 6), axis 0 and side 1, c is (1, 0, 0) and the first corner is (1, -2, -3).
            n[axis] = side;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 c = n * h[axis];
            part.face({c - u - v, c + u - v, c + u + v, c - u + v}, n);
        }
    }
    return *this;
}

// Makes one ring of vertices per profile point and joins neighbouring rings with triangles. The
// profile must run with the outside on its right (radius to the right, y up), for instance upwards
// along an outer wall; run the other way, the surface would face inwards.
MeshBuilder& MeshBuilder::lathe(const std::vector<ProfilePoint>& profile, int segments, const Color& color,
                                const glm::mat4& at) {
    Part part(*this, at, color);
    segments = std::max(segments, 3);
    // One column more than segments: the last repeats the first, so the index i + 1 needs no
    // wrapping. Taking i % segments for the angle puts both at exactly the same place.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    std::vector<std::uint32_t> rings;
    for (const ProfilePoint& p : profile) {
        rings.push_back(static_cast<std::uint32_t>(vertices_.size()));
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * math::kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
            const glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
            part.vertex(d * p.radius + glm::vec3(0.0f, p.y, 0.0f), d * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& low = profile[k];
        const ProfilePoint& high = profile[k + 1];
        if (low.radius == high.radius && low.y == high.y) continue; // a crease: the same ring twice
        for (std::uint32_t i = 0; i + 1 < columns; ++i) {
            const std::uint32_t b0 = rings[k] + i, b1 = b0 + 1, t0 = rings[k + 1] + i, t1 = t0 + 1;
            // A ring of radius 0 is a single point, so the triangle with two corners on it would
            // have no area and is left out. The end bands of a sphere thus get one triangle per
            // segment instead of two.
            if (high.radius > 0.0f) part.triangle(b0, t0, t1);
            if (low.radius > 0.0f) part.triangle(b0, t1, b1);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(float radius, float height, int segments, const Color& color, const glm::mat4& at,
                                   bool caps) {
    const float h = height * 0.5f;
    std::vector<ProfilePoint> profile;
    // The rim radius appears once with the cap's normal and once with the wall's, which keeps the
    // edge sharp in shading; lathe makes no triangles between the two. The order runs from the
    // bottom centre out, up the wall and back in to the top centre.
    if (caps) profile.insert(profile.end(), {{0.0f, -h, {0, -1}}, {radius, -h, {0, -1}}});
    profile.insert(profile.end(), {{radius, -h, {1, 0}}, {radius, h, {1, 0}}});
    if (caps) profile.insert(profile.end(), {{radius, h, {0, 1}}, {0.0f, h, {0, 1}}});
    return lathe(profile, segments, color, at);
}

MeshBuilder& MeshBuilder::torus(float radius, float tubeRadius, int segments, int tubeSegments, const Color& color,
                                const glm::mat4& at) {
    tubeSegments = std::max(tubeSegments, 3);
    std::vector<ProfilePoint> profile;
    // The modulo brings the last ring exactly onto the first, closing the tube: with 4 tube
    // segments t is -pi, -pi/2, 0, pi/2, -pi. A tubeRadius below radius keeps the inner ring, at
    // radius - tubeRadius, off the axis.
    for (int k = 0; k <= tubeSegments; ++k) {
        // From the inner equator round the outside and back, so the outside faces out.
        const float t =
            -math::kPi + 2.0f * math::kPi * static_cast<float>(k % tubeSegments) / static_cast<float>(tubeSegments);
        const glm::vec2 n(std::cos(t), std::sin(t));
        profile.push_back({radius + tubeRadius * n.x, tubeRadius * n.y, n});
    }
    return lathe(profile, segments, color, at);
}

namespace {
// Quarter circle of a dome from its equator (0) to its pole (pi / 2), or from a pole downwards.
void appendArc(std::vector<glm::vec3>& arc, float radius, float yOffset, float from, float to, int steps) {
    // Both ends are included, so steps + 1 points are added; steps must be at least 1 because it
    // divides.
    for (int j = 0; j <= steps; ++j) {
        const float phi = from + (to - from) * static_cast<float>(j) / static_cast<float>(steps);
        // The cosine of a rounded pi / 2 need not be exactly 0, so the pole's radius is set to 0,
        // the value lathe tests to leave out collapsed triangles.
        const bool pole = std::fabs(std::fabs(phi) - math::kPi * 0.5f) < 1e-6f;
        arc.push_back({pole ? 0.0f : radius * std::cos(phi), yOffset + radius * std::sin(phi), phi});
    }
}
} // namespace

MeshBuilder& MeshBuilder::sphere(float radius, int segments, int rings, const Color& color, const glm::mat4& at) {
    std::vector<glm::vec3> arc; // radius, y, latitude
    // At least two bands, so there is a ring at the equator between the poles: radius 1 with 2
    // rings gives (0, -1), (1, 0), (0, 1).
    appendArc(arc, radius, 0.0f, -math::kPi * 0.5f, math::kPi * 0.5f, std::max(rings, 2));
    std::vector<ProfilePoint> profile;
    for (const glm::vec3& p : arc) profile.push_back({p.x, p.y, {std::cos(p.z), std::sin(p.z)}});
    return lathe(profile, segments, color, at);
}

MeshBuilder& MeshBuilder::capsule(float radius, float height, int segments, const Color& color, const glm::mat4& at) {
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height under 2 * radius is
    // clamped to 0 and yields a full sphere, whose two equator rings then coincide and are skipped
    // by lathe.
    const float shaft = std::max(height * 0.5f - radius, 0.0f);
    // A quarter of the segments per dome makes its steps as wide in angle as the columns: 16
    // segments give 4 steps of 22.5 degrees.
    const int steps = std::max(segments / 4, 2);
    std::vector<glm::vec3> arc;
    appendArc(arc, radius, -shaft, -math::kPi * 0.5f, 0.0f, steps);
    appendArc(arc, radius, shaft, 0.0f, math::kPi * 0.5f, steps);
    std::vector<ProfilePoint> profile;
    for (const glm::vec3& p : arc) profile.push_back({p.x, p.y, {std::cos(p.z), std::sin(p.z)}});
    return lathe(profile, segments, color, at);
}

MeshBuilder& MeshBuilder::ramp(const glm::vec3& size, const Color& color, const glm::mat4& at) {
    Part part(*this, at, color);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lowLeft(-h.x, -h.y, -h.z), lowRight(h.x, -h.y, -h.z);
    const glm::vec3 backLeft(-h.x, -h.y, h.z), backRight(h.x, -h.y, h.z);
    const glm::vec3 topLeft(-h.x, h.y, h.z), topRight(h.x, h.y, h.z);
    // Corners are listed in order round each face without regard to winding, since face turns them
    // to match the normal.
    part.face({lowLeft, lowRight, backRight, backLeft}, {0, -1, 0});
    part.face({backLeft, backRight, topRight, topLeft}, {0, 0, 1});
    // Perpendicular to the slope's rise of size.y over size.z: for size (2, 3, 4) it is (0, 0.8,
    // -0.6).
    part.face({lowLeft, lowRight, topRight, topLeft}, glm::normalize(glm::vec3(0.0f, size.z, -size.y)));
    part.face({lowLeft, backLeft, topLeft}, {-1, 0, 0});
    part.face({lowRight, backRight, topRight}, {1, 0, 0});
    return *this;
}

MeshBuilder& MeshBuilder::extrusion(const std::vector<glm::vec2>& outline, const std::vector<glm::vec3>& path,
                                    const Color& color, bool caps, const glm::mat4& at) {
    if (outline.size() < 3 || path.size() < 2) return *this;
    Part part(*this, at, color);
    struct Frame {
        glm::vec3 origin, tangent, right, up;
        glm::vec3 place(const glm::vec2& q) const { return origin + right * q.x + up * q.y; }
    };
    std::vector<Frame> frames;
    for (std::size_t k = 0; k < path.size(); ++k) {
        // From the previous point to the next, or the single neighbour at an end, so a bend's
        // cross-section is turned between its two segments. The path (0,0,0), (0,0,1), (1,0,1)
        // gives (1,0,1) in the middle.
        const glm::vec3 along = path[std::min(k + 1, path.size() - 1)] - path[k == 0 ? 0 : k - 1];
        const glm::vec3 t = math::normalizedOrZero(along);
        glm::vec3 right = glm::cross(math::kUp, t);
        // A vertical tangent leaves nothing to normalize in the cross product, so a fixed right
        // takes over.
        right = glm::dot(right, right) < 1e-12f ? math::kRight : glm::normalize(right);
        frames.push_back({path[k], t, right, glm::cross(t, right)});
    }
    const float outward = signedArea(outline) > 0.0f ? 1.0f : -1.0f;
    for (std::size_t e = 0; e < outline.size(); ++e) {
        const glm::vec2 a = outline[e], b = outline[(e + 1) % outline.size()];
        // The edge turned a quarter clockwise, which points out of a counter-clockwise outline;
        // outward flips it for a clockwise one. Its length does not matter, as n is normalized
        // after adding both frames' directions.
        const glm::vec2 n2 = outward * glm::vec2(b.y - a.y, a.x - b.x);
        for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
            const Frame& f0 = frames[k];
            const Frame& f1 = frames[k + 1];
            const glm::vec3 n = math::normalizedOrZero(f0.right * n2.x + f0.up * n2.y + f1.right * n2.x + f1.up * n2.y);
            part.face({f0.place(a), f0.place(b), f1.place(b), f1.place(a)}, n);
        }
    }
    if (caps) {
        // The outline may be concave, which face's fan cannot fill, so it is cut into triangles
        // first. Both ends reuse the same triples, and face winds each by its own normal.
        const std::vector<std::size_t> triangles = triangulate(outline);
        for (const Frame* end : {&frames.front(), &frames.back()}) {
            const glm::vec3 n = end == &frames.front() ? -end->tangent : end->tangent;
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
                part.face({end->place(outline[triangles[i]]), end->place(outline[triangles[i + 1]]),
                           end->place(outline[triangles[i + 2]])},
                          n);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::heightfield(const std::vector<float>& heights, int columns, int rows,
                                      const glm::vec2& cellSize, const GroundColor& color, const glm::mat4& at) {
    // With a single column or row, slope would divide by a span of zero cells. Heights beyond
    // columns * rows are ignored.
    if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns * rows)) return *this;
    Part part(*this, at, Color::white());
    auto height = [&](int c, int r) { return heights[static_cast<std::size_t>(r * columns + c)]; };
    // Central differences, one-sided at the border.
    auto slope = [&](int c, int r, int dc, int dr, float cell) {
        const int c0 = std::max(c - dc, 0), r0 = std::max(r - dr, 0);
        const int c1 = std::min(c + dc, columns - 1), r1 = std::min(r + dr, rows - 1);
        return (height(c1, r1) - height(c0, r0)) / (cell * static_cast<float>(c1 - c0 + r1 - r0));
    };
    // Half the grid's extent, counted in cells rather than points: 5 x 3 points with 2 x 2 cells
    // start at (-4, -2).
    const glm::vec2 origin = -0.5f * cellSize * glm::vec2(columns - 1, rows - 1);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float dx = slope(c, r, 1, 0, cellSize.x);
            const float dz = slope(c, r, 0, 1, cellSize.y);
            const glm::vec3 p(origin.x + cellSize.x * static_cast<float>(c), height(c, r),
                              origin.y + cellSize.y * static_cast<float>(r));
            // The surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz); a slope of 1 along X
            // gives about (-0.71, 0.71, 0).
            const glm::vec3 n = glm::normalize(glm::vec3(-dx, 1.0f, -dz));
            // The colour function sees position and normal before `at` is applied; an empty
            // function gives white.
            part.vertex(p, n, color ? color(p, n) : Color::white());
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns);
    for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rows); ++r) {
        for (std::uint32_t c = 0; c + 1 < stride; ++c) {
            // Vertices were pushed row by row, so the next row is one stride on. With first 0 and
            // 4 columns, r = 1 and c = 2 give a = 6, b = 7, d = 10, e = 11; the order (a, e, b)
            // faces up.
            const std::uint32_t a = first + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
            part.triangle(a, e, b);
            part.triangle(a, d, e);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& mesh, const glm::mat4& at, const Color& tint) {
    Part part(*this, at, tint);
    // Taken before any vertex is pushed, because the mesh's indices count from 0 and must be
    // shifted past what the builder already holds.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const Vertex& v : mesh.vertices()) part.vertex(v.position, v.normal, multiply(v.color, tint));
    const std::vector<std::uint32_t>& indices = mesh.indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        part.triangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    return *this;
}

// Leaves the builder unchanged, so more shapes can be added and another mesh built afterwards.
std::shared_ptr<const Mesh> MeshBuilder::build() const { return std::make_shared<const Mesh>(vertices_, indices_); }

} // namespace engine
