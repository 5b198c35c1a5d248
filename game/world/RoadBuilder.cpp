/*
 * Turns centre lines and content entries into road geometry inside a SceneryBatch; it holds no
 * state, and nothing reaches the scene until the batch is finished. `smooth` can first turn sparse
 * control points into a dense line, which `pave` sweeps into slab, verge and paint, or `track`
 * drapes over a terrain. Slabs, verges, pads and ramps are both drawn and solid, paint is drawn
 * only, and tracks are solid only.
 */
#include "game/world/RoadBuilder.h"
#include "game/core/Tags.h"

#include "game/world/ContentRanges.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"

#include <algorithm>
#include <cmath>

using engine::ContentReader;
using palette::kAsphalt;

namespace {

const engine::Color kVerge{0.4f, 0.42f, 0.3f, 1};
const engine::Color kRampConcrete{0.6f, 0.58f, 0.55f, 1};
// Paint stands 2 cm above the asphalt; level with it, the two surfaces would flicker.
constexpr float kLineHeight = 0.02f;
constexpr float kMinRampSize = 0.1f, kMaxRampSize = 50.0f; // metres on every side

// Corners run counter-clockwise from the bottom left, so `left` must be the smaller value or the
// outline's winding flips.
std::vector<glm::vec2> strip(float left, float right, float bottom, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

} // namespace

// `centre` must hold at least one point. Its height is that of the asphalt's top, and its middle
// point picks the one area mesh that takes both edge lines for the whole road.
void RoadBuilder::pave(SceneryBatch& batch, const std::vector<glm::vec3>& centre, float width) {
    const float h = 0.5f * width;
    const glm::vec3 middle = centre[centre.size() / 2];
    auto slab = engine::MeshBuilder().extrusion(strip(-h, h, -0.35f, 0.0f), centre, kAsphalt).build();
    batch.solidPart(*slab, glm::mat4(1.0f), Tags::Street);
    // The verge spreads 1.8 m past the asphalt on each side at its foot, while its top stays 4 cm
    // below the road surface so it can't show through.
    const std::vector<glm::vec2> embankment = {{-h - 1.8f, -0.65f}, {h + 1.8f, -0.65f}, {h, -0.04f}, {-h, -0.04f}};
    auto verge = engine::MeshBuilder().extrusion(embankment, centre, kVerge).build();
    batch.solidPart(*verge, glm::mat4(1.0f), Tags::Grass);
    engine::MeshBuilder& lines = batch.mesh(SceneryBatch::Look::Solid, middle);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * (h - 0.5f), outer = side * (h - 0.35f);
        // Mirroring swaps the order of the edges: for an 8 m road the right line spans 3.5 to 3.65
        // and the left -3.65 to -3.5, hence min and max.
        lines.extrusion(strip(std::min(inner, outer), std::max(inner, outer), 0.0f, kLineHeight), centre,
                        palette::kWhitePaint, false);
    }
    dashes(batch, centre, 0.15f, 3.0f, 9.0f, palette::kWhitePaint);
}

void RoadBuilder::pad(SceneryBatch& batch, const glm::vec3& center, float radius) {
    auto slab = engine::MeshBuilder()
                    .cylinder(radius, 0.4f, 32, kAsphalt, placement::at(center - glm::vec3(0.0f, 0.2f, 0.0f)))
                    .build();
    batch.solidPart(*slab, glm::mat4(1.0f), Tags::Street);
}

std::vector<RoadBuilder::Road> RoadBuilder::read(const ContentReader& list) {
    std::vector<Road> roads;
    for (const ContentReader& road : list.items())
        roads.push_back(
            {road["points"].points(), road["width"].number(contentRange::kMinRoadWidth, contentRange::kMaxRoadWidth)});
    return roads;
}

void RoadBuilder::ramps(const ContentReader& list, SceneryBatch& batch) {
    for (const ContentReader& ramp : list.items()) {
        const glm::vec3 base = ramp["at"].vec3(), size = ramp["size"].vec3(kMinRampSize, kMaxRampSize);
        const std::string surface = ramp["surface"].text();
        if (surface != Tags::Street && surface != Tags::Dirt && surface != Tags::Grass && surface != Tags::Sand)
            ramp["surface"].fail("must be street, dirt, grass or sand");
        const float yaw = ramp["yaw"].number(-contentRange::kMaxYaw, contentRange::kMaxYaw);
        auto shape = engine::MeshBuilder().ramp(size, surface == Tags::Street ? kRampConcrete : palette::kDirt).build();
        // `at` names the foot, so the shape is lifted by half its height: 2 m high at y = 5, it is
        // centred at 6.
        batch.solidPart(*shape, placement::at(base + glm::vec3(0.0f, 0.5f * size.y, 0.0f), yaw), surface);
    }
}

void RoadBuilder::dashes(SceneryBatch& batch, const std::vector<glm::vec3>& line, float width, float length,
                         float period, const engine::Color& color) {
    // Carried over from segment to segment so the spacing ignores the line's corners. With a
    // period of 9 and 10 m segments, dashes centre at 4.5 in the first and 3.5 in the second.
    // `period` must be above 0 or the inner loop wouldn't end.
    float along = 0.5f * period; // distance into the current segment where the next dash centres
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec3 a = line[i], b = line[i + 1];
        const float segment = glm::distance(a, b);
        // A segment this short has no usable direction and would risk a division by zero below.
        if (segment < 1e-3f) continue;
        const float yaw = placement::yawOf(b - a);
        for (; along < segment; along += period) {
            const glm::vec3 at = a + (b - a) * (along / segment) + glm::vec3(0.0f, 0.5f * kLineHeight, 0.0f);
            batch.mesh(SceneryBatch::Look::Solid, at).box({width, kLineHeight, length}, color, placement::at(at, yaw));
        }
        along -= segment;
    }
}

void RoadBuilder::track(SceneryBatch& batch, const std::vector<glm::vec3>& centre, float width, const std::string& tag,
                        const Terrain& ground) {
    // A ribbon a few centimetres over the ground, with points across it so it follows the ground's
    // bends between the centre line's points.
    constexpr int kAcross = 5;
    constexpr float kLift = 0.06f;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        // Direction from the previous to the next point, one-sided at the ends. Neighbours must
        // differ in X or Z, or the normalize below has no direction.
        const glm::vec3 along = centre[std::min(i + 1, centre.size() - 1)] - centre[i == 0 ? 0 : i - 1];
        const glm::vec3 right = glm::normalize(glm::vec3(along.z, 0.0f, -along.x));
        for (int k = 0; k < kAcross; ++k) {
            const float offset = width * (static_cast<float>(k) / (kAcross - 1) - 0.5f);
            glm::vec3 p = centre[i] + right * offset;
            // The centre line's own height is ignored; the lift keeps the ribbon above the
            // terrain's collider, so contact meets the track's tag first.
            p.y = ground.heightAt({p.x, p.z}) + kLift;
            vertices.push_back({p, {0, 1, 0}, engine::Color::white()});
        }
        if (i == 0) continue;
        const auto row = static_cast<std::uint32_t>(i * kAcross), previous = row - kAcross;
        for (std::uint32_t k = 0; k + 1 < kAcross; ++k)
            indices.insert(indices.end(),
                           {previous + k, row + k, row + k + 1, previous + k, row + k + 1, previous + k + 1});
    }
    batch.solidMesh(engine::Mesh(std::move(vertices), std::move(indices)), glm::mat4(1.0f), tag);
}

// A Catmull-Rom spline: each span runs from p1 to p2, shaped by the neighbours p0 and p3, so the
// curve passes through every control. Needs at least one control and a `step` above 0.
std::vector<glm::vec3> RoadBuilder::smooth(const std::vector<glm::vec3>& controls, bool closed, float step) {
    const std::size_t n = controls.size();
    auto control = [&](long i) {
        if (closed)
            return controls[static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                                     static_cast<long>(n))];
        // An open line repeats its end points as the missing neighbours.
        return controls[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    const long spans = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    std::vector<glm::vec3> curve;
    for (long s = 0; s < spans; ++s) {
        const glm::vec3 p0 = control(s - 1), p1 = control(s), p2 = control(s + 1), p3 = control(s + 2);
        // Measured on the straight distance: 25 m at step 10 gives 3 pieces. Coincident controls
        // still give one.
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::distance(p1, p2) / step)));
        for (int k = 0; k < pieces; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(pieces), t2 = t * t, t3 = t2 * t;
            curve.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                    (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    // Spans leave out t = 1, where the next one begins, so the final point is added here.
    curve.push_back(closed ? controls.front() : controls.back());
    return curve;
}
