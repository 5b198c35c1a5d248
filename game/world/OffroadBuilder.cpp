/*
 * Builds the countryside region in two stages. The Offroad constructor reads the content into
 * plain lists, and collects in flats_ the ground that must be level: roads, trailhead and arena.
 * build() then computes a height grid from hills and those patches, and lays roads, tracks, jumps,
 * rocks and trees on it. The same flats_ also keep rocks and trees off the levelled ground. One
 * seeded generator serves rocks and then woods, so changing the draws for rocks also moves the
 * trees.
 */
#include "game/world/OffroadBuilder.h"
#include "game/core/Tags.h"

#include "engine/core/SeededRandom.h"
#include "engine/render/MeshBuilder.h"
#include "game/world/ContentRanges.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"
#include "game/world/PropModels.h"
#include "game/world/RoadBuilder.h"
#include "game/world/Terrain.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::ContentReader;
using palette::kDirt;

namespace {

constexpr float kLowGround = -0.3f; // the level of the land round the region
// Metres: of the terrain's grid, its bumps and hills, radii and sizes of areas, jumps.
constexpr float kMinSpacing = 1.0f, kMaxSpacing = 50.0f;
constexpr float kMaxBumps = 20.0f, kMaxHillHeight = 200.0f;
constexpr float kMinExtent = 1.0f, kMaxExtent = 500.0f;
constexpr float kMinJumpSize = 0.1f, kMaxJumpSize = 50.0f;
constexpr int kMaxPlaced = 10000; // rocks, or trees in a wood

// Eases from 0 at `lo` to 1 at `hi`. The limits may be given in falling order, which reverses the
// curve, but they must differ or the division breaks down.
float smoothstep(float lo, float hi, float x) {
    const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The floor of 1e-6 avoids dividing by zero when both ends coincide; the result is then the
    // distance to `a`.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

struct Hill {
    glm::vec2 at;
    float radius;
    float height;
};

// An area to be kept level. distance() is 0 inside it and grows outward from its rim. `line` must
// hold at least one point, and `reach` is ignored for a rectangle.
struct Flat {
    std::vector<glm::vec2> line; // a road's centre line, or one point for a round patch
    glm::vec2 halfSize{0.0f};    // a rectangle's half size round line[0], when not zero
    float reach;
    float distance(glm::vec2 p) const {
        if (halfSize != glm::vec2(0.0f)) {
            // Only the overshoot past each side counts: with half size (20, 10), an offset of (23,
            // 14) leaves (3, 4), which is 5 m away.
            const glm::vec2 d = glm::max(glm::abs(p - line[0]) - halfSize, glm::vec2(0.0f));
            return glm::length(d);
        }
        float best = glm::distance(p, line[0]);
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            best = std::min(best, distanceToSegment(p, line[i], line[i + 1]));
        return std::max(0.0f, best - reach);
    }
};

class Offroad {
public:
    Offroad(const ContentReader& content, glm::vec2 size, SceneryBatch& batch)
        : batch_(batch), half_(0.5f * size), random_(static_cast<std::uint64_t>(content["seed"].integer())) {
        const ContentReader terrain = content["terrain"];
        spacing_ = terrain["spacing"].number(kMinSpacing, kMaxSpacing);
        bumps_ = terrain["bumps"].number(0.0f, kMaxBumps);
        for (const ContentReader& hill : terrain["hills"].items())
            hills_.push_back({hill["at"].vec2(), hill["radius"].number(kMinExtent, kMaxExtent),
                              hill["height"].number(0.0f, kMaxHillHeight)});
        roads_ = RoadBuilder::read(content["roads"]);
        for (const RoadBuilder::Road& road : roads_) {
            std::vector<glm::vec2> line;
            for (const glm::vec3& p : road.points) line.push_back(flat(p));
            // The level strip runs 2 m past each side of the road: a width of 8 gives a reach of
            // 6.
            flats_.push_back({line, {}, 0.5f * road.width + 2.0f});
        }
        const ContentReader trailhead = content["trailhead"];
        trailhead_ = trailhead["at"].vec2();
        trailheadRadius_ = trailhead["radius"].number(kMinExtent, kMaxExtent);
        flats_.push_back({{trailhead_}, {}, trailheadRadius_ + 2.0f});
        const ContentReader arena = content["arena"];
        arena_ = arena["at"].vec2();
        arenaHalf_ = 0.5f * arena["size"].vec2(kMinExtent, kMaxExtent);
        flats_.push_back({{arena_}, arenaHalf_, 0.0f});
        for (const ContentReader& track : content["tracks"].items()) {
            std::vector<glm::vec3> controls;
            // Controls are plan positions, so the second number becomes Z and the height stays 0;
            // the terrain is supplied when the track is laid.
            for (const ContentReader& p : track["controls"].items()) controls.push_back({p.vec2().x, 0.0f, p.vec2().y});
            if (controls.size() < 3) track["controls"].fail("needs at least three points");
            tracks_.push_back({RoadBuilder::smooth(controls, track["closed"].boolean(), 2.0f),
                               track["width"].number(contentRange::kMinRoadWidth, contentRange::kMaxRoadWidth)});
        }
        for (const ContentReader& jump : content["jumps"].items()) {
            const int index = jump["track"].integer();
            // Tracks must be read before jumps for this test to work, and kicker() relies on it
            // when it indexes tracks_ unchecked.
            if (index < 0 || index >= static_cast<int>(tracks_.size()))
                jump["track"].fail("must name one of the tracks");
            jumps_.push_back({index, jump["at"].number(0.0f, 1.0f), jump["size"].vec3(kMinJumpSize, kMaxJumpSize)});
        }
        for (const ContentReader& wood : content["woods"].items())
            woods_.push_back({wood["at"].vec2(), wood["radius"].number(kMinExtent, kMaxExtent),
                              wood["trees"].integer(0, kMaxPlaced)});
        rocks_ = content["rocks"].integer(0, kMaxPlaced);
    }

    void build() {
        // The terrain comes first because tracks, jumps, rocks and woods all take it as their
        // ground.
        const Terrain ground = makeTerrain();
        drawTerrain(ground);
        batch_.terrain(ground, Tags::Grass);
        for (const auto& [line, width] : roads_) RoadBuilder::pave(batch_, line, width);
        trailhead();
        arena();
        // Tracks are not among flats_, so the hills are not levelled beneath them.
        for (const auto& [line, width] : tracks_) RoadBuilder::track(batch_, line, width, Tags::Dirt, ground);
        for (const Jump& jump : jumps_) kicker(ground, jump);
        rocks(ground);
        woods(ground);
    }

private:
    struct Jump {
        int track;
        float along;
        glm::vec3 size;
    };
    struct Wood {
        glm::vec2 at;
        float radius;
        int trees;
    };

    float naturalHeight(glm::vec2 p) const {
        float h = bumps_ *
                  (std::sin(p.x / 23.0f + 1.3f) * std::sin(p.y / 31.0f) + 0.6f * std::sin(p.x / 11.0f + p.y / 17.0f));
        for (const Hill& hill : hills_)
            h += hill.height * std::exp(-glm::dot(p - hill.at, p - hill.at) / (2.0f * hill.radius * hill.radius));
        return h;
    }

    // Hills, levelled where the paved ground and the arena lie and brought down to the land round
    // the region at its edge.
    float height(glm::vec2 p) const {
        // `keep` is the share of natural height that survives: 0 at the region's edge, 1 from 45 m
        // inward.
        float keep = smoothstep(0.0f, 45.0f, std::min(half_.x - std::fabs(p.x), half_.y - std::fabs(p.y)));
        // The smallest share wins, so overlapping patches do not flatten twice. Ground stays level
        // up to 2 m from a patch and is fully natural from 40 m.
        for (const Flat& patch : flats_) keep = std::min(keep, smoothstep(2.0f, 40.0f, patch.distance(p)));
        // Hollows below kLowGround are lifted to it, so the terrain never drops under that level.
        // With keep at 0.5 and a natural height of 9.7, the result is -0.3 + 0.5 * 10 = 4.7.
        return kLowGround + keep * std::max(0.0f, naturalHeight(p) - kLowGround);
    }

    Terrain makeTerrain() const {
        // Points outnumber cells by one: 600 m at a spacing of 5 gives 121 columns.
        const int columns = static_cast<int>(std::lround(2.0f * half_.x / spacing_)) + 1;
        const int rows = static_cast<int>(std::lround(2.0f * half_.y / spacing_)) + 1;
        // Stored row by row with X running fastest; trackShares() and drawTerrain() index by the
        // same r * columns + c.
        std::vector<float> heights;
        heights.reserve(static_cast<std::size_t>(columns * rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) heights.push_back(height(-half_ + spacing_ * glm::vec2(c, r)));
        return Terrain(-half_, columns, rows, spacing_, std::move(heights));
    }

    // How much of each grid point lies on a track, to colour the ground there.
    std::vector<float> trackShares(const Terrain& ground) const {
        std::vector<float> share(ground.heights().size(), 0.0f);
        for (const auto& [line, width] : tracks_) {
            // The colour fades out over the cells beside the track: for width 6 and spacing 5 it
            // is full within 2 m of a line point and gone at 8 m.
            const float reach = 0.5f * width + spacing_;
            for (const glm::vec3& p : line) {
                const glm::vec2 grid = (flat(p) - ground.corner()) / spacing_;
                const int span = static_cast<int>(std::ceil(reach / spacing_));
                // The cast drops the fraction of the grid position, so the upper limit goes one
                // point further to cover the far side.
                for (int r = static_cast<int>(grid.y) - span; r <= static_cast<int>(grid.y) + span + 1; ++r) {
                    for (int c = static_cast<int>(grid.x) - span; c <= static_cast<int>(grid.x) + span + 1; ++c) {
                        // A track close to the border would otherwise index outside the grid.
                        if (c < 0 || r < 0 || c >= ground.columns() || r >= ground.rows()) continue;
                        const float d = glm::distance(ground.corner() + spacing_ * glm::vec2(c, r), flat(p));
                        float& s = share[static_cast<std::size_t>(r * ground.columns() + c)];
                        // Neighbouring line points overlap, and taking the maximum stops a farther
                        // one from weakening the colour.
                        s = std::max(s, 1.0f - smoothstep(0.5f * width - 1.0f, reach, d));
                    }
                }
            }
        }
        return share;
    }

    void drawTerrain(const Terrain& ground) {
        const std::vector<float> shares = trackShares(ground);
        const glm::vec2 middle = ground.corner() + 0.5f * ground.size();
        auto color = [&](const glm::vec3& local, const glm::vec3& normal) {
            // Heightfield vertices are measured from the region's middle, so adding it back gives
            // the coordinates that the grid and tracks use.
            const glm::vec2 p = flat(local) + middle;
            // Rounding recovers the whole grid index of the vertex despite float error, so the
            // lookup does not slip to a neighbour.
            const glm::vec2 grid = glm::round((p - ground.corner()) / spacing_);
            const float onTrack =
                shares[static_cast<std::size_t>(grid.y * static_cast<float>(ground.columns()) + grid.x)];
            const float shade = 0.5f + 0.5f * std::sin(p.x * 0.05f) * std::sin(p.y * 0.07f + 1.0f);
            Color grass{0.33f + 0.06f * shade, 0.5f + 0.07f * shade, 0.22f, 1};
            if (local.y > 24.0f) grass = {0.45f, 0.5f, 0.3f, 1}; // the dry tops of the high hills
            // The limits fall because a steeper slope has a smaller normal.y: rock begins at about
            // 22 degrees and is complete at about 32.
            const float steep = smoothstep(0.93f, 0.85f, normal.y);
            const Color rock{0.47f, 0.45f, 0.42f, 1};
            Color c{grass.r + (rock.r - grass.r) * steep, grass.g + (rock.g - grass.g) * steep,
                    grass.b + (rock.b - grass.b) * steep, 1};
            // Dirt is blended last, so a track stays dirt-coloured even across steep rock.
            return Color{c.r + (kDirt.r - c.r) * onTrack, c.g + (kDirt.g - c.g) * onTrack,
                         c.b + (kDirt.b - c.b) * onTrack, 1};
        };
        batch_.mesh(SceneryBatch::Look::Solid, {middle.x, 0.0f, middle.y})
            .heightfield(ground.heights(), ground.columns(), ground.rows(), glm::vec2(spacing_), color,
                         placement::at({middle.x, 0.0f, middle.y}));
    }

    void trailhead() {
        RoadBuilder::pad(batch_, {trailhead_.x, 0.0f, trailhead_.y}, trailheadRadius_);
        batch_.mesh(SceneryBatch::Look::Solid, {trailhead_.x, 0, trailhead_.y})
            .cylinder(0.5f * trailheadRadius_, 0.06f, 24, {0.38f, 0.5f, 0.27f, 1},
                      placement::at({trailhead_.x, 0.02f, trailhead_.y}));
        const Prop car = PropModels::car();
        const Color colors[] = {{0.75f, 0.2f, 0.15f, 1}, {0.2f, 0.35f, 0.6f, 1}, {0.85f, 0.85f, 0.8f, 1}};
        for (int i = 0; i < 3; ++i) {
            // The angle runs from +Z toward +X, like yaw, so each car points outward from the
            // centre. At radius 20 the first stands 16 m out, at about (-5.5, -15.0).
            const float a = glm::radians(200.0f + 22.0f * static_cast<float>(i));
            const glm::vec2 spot = trailhead_ + (trailheadRadius_ - 4.0f) * glm::vec2(std::sin(a), std::cos(a));
            car.addTo(batch_, placement::at({spot.x, 0.0f, spot.y}, glm::degrees(a)), colors[i]);
            // No yaw is passed for the collider, so its footprint is square to treat the cars'
            // different angles alike.
            batch_.collider({spot.x, 0.75f, spot.y}, {3.2f, 1.5f, 3.2f}, Tags::Untagged);
        }
        // A ranger's hut by the circle.
        const glm::vec2 hut = trailhead_ + glm::vec2(0.0f, -trailheadRadius_ - 9.0f);
        const Color wood{0.55f, 0.38f, 0.24f, 1};
        // The centre is half the height above kLowGround, which puts the hut's underside exactly
        // on that level.
        batch_.solidBox({hut.x, 1.6f + kLowGround, hut.y}, {9.0f, 3.2f, 6.0f}, wood, Tags::Untagged);
        auto& mesh = batch_.mesh(SceneryBatch::Look::Solid, {hut.x, 0, hut.y});
        // Two wedges form the roof. Each climbs toward the middle, hence the half turn on the +Z
        // side, and they meet in a ridge. They start at the 3.2 m wall top and overhang the 3 m
        // half depth by 0.6 m.
        for (float side : {-1.0f, 1.0f})
            mesh.ramp({10.0f, 1.6f, 3.6f}, {0.42f, 0.2f, 0.16f, 1},
                      placement::at({hut.x, 4.0f + kLowGround, hut.y + side * 1.8f}, side > 0 ? 180.0f : 0.0f));
        // The door is on the +Z wall, facing the trailhead, and stands 7 cm proud of it so that it
        // is not hidden in the wall.
        mesh.box({1.2f, 2.0f, 0.1f}, {0.3f, 0.2f, 0.12f, 1}, placement::at({hut.x, 1.0f + kLowGround, hut.y + 3.02f}));
    }

    void arena() {
        // The top lies 3 cm above kLowGround, so the dirt does not coincide with the levelled
        // terrain.
        batch_.solidBox({arena_.x, kLowGround - 0.2f, arena_.y},
                        {2.0f * arenaHalf_.x, 0.4f + 0.06f, 2.0f * arenaHalf_.y}, kDirt, Tags::Dirt);
        // Tyre walls round the arena mark it out.
        auto& mesh = batch_.mesh(SceneryBatch::Look::Solid, {arena_.x, 0, arena_.y});
        // Tyres stand along the two Z sides, 1 m outside the arena. A half width of 20 gives 7 on
        // each side, from -20 to 16.
        for (float x = -arenaHalf_.x; x <= arenaHalf_.x; x += 6.0f)
            for (float side : {-1.0f, 1.0f})
                mesh.torus(0.45f, 0.2f, 10, 6, {0.1f, 0.1f, 0.1f, 1},
                           placement::at({arena_.x + x, kLowGround + 0.2f, arena_.y + side * (arenaHalf_.y + 1.0f)}));
    }

    void kicker(const Terrain& ground, const Jump& jump) {
        const std::vector<glm::vec3>& line = tracks_[static_cast<std::size_t>(jump.track)].points;
        // The cap leaves a next point for the direction below: with 101 points, `along` = 1 would
        // give 100 and becomes 99. The line needs at least two points.
        const std::size_t i =
            std::min(line.size() - 2, static_cast<std::size_t>(jump.along * static_cast<float>(line.size() - 1)));
        const glm::vec2 at = flat(line[i]);
        const float yaw = placement::yawOf(line[i + 1] - line[i]);
        // Sinking the wedge by 0.25 m hides its lower edge in uneven ground; a 1.5 m jump
        // therefore rises 1.25 m above the ground at its centre.
        const float base = ground.heightAt(at) - 0.25f;
        auto shape = engine::MeshBuilder().ramp(jump.size, kDirt).build();
        batch_.solidPart(*shape, placement::at({at.x, base + 0.5f * jump.size.y, at.y}, yaw), Tags::Dirt);
    }

    // Tells whether a spot is at least `margin` from level patches and track edges, and more than
    // 8 m inside the region's border. Track distance is measured to the line's points, not to the
    // segments between them.
    bool clear(glm::vec2 p, float margin) const {
        for (const Flat& patch : flats_)
            if (patch.distance(p) < margin) return false;
        for (const auto& [line, width] : tracks_)
            for (const glm::vec3& q : line)
                if (glm::distance(flat(q), p) < 0.5f * width + margin) return false;
        return std::fabs(p.x) < half_.x - 8.0f && std::fabs(p.y) < half_.y - 8.0f;
    }

    void rocks(const Terrain& ground) {
        // At most 20 tries per rock, so a crowded region ends with fewer rocks instead of looping
        // forever.
        for (int placed = 0, tries = 0; placed < rocks_ && tries < rocks_ * 20; ++tries) {
            const glm::vec2 p(random_.between(-half_.x, half_.x), random_.between(-half_.y, half_.y));
            // The size is drawn before the test because larger rocks need a wider margin.
            const float size = random_.between(0.8f, 4.5f);
            if (!clear(p, size + 3.0f)) continue;
            ++placed;
            const float y = ground.heightAt(p) - 0.15f * size;
            // The try number seeds the shape, so no two placed rocks share a seed.
            PropModels::rock(static_cast<std::uint32_t>(tries))
                .addTo(batch_,
                       placement::at({p.x, y, p.y}, random_.between(0, 360),
                                     size * glm::vec3(random_.between(0.9f, 1.4f), random_.between(0.5f, 0.9f), 1.0f)),
                       {0.62f, 0.6f, 0.56f, 1});
            // Rocks of 1.5 or less are only drawn and do not stop the bike. For larger ones the
            // box rests on the rock's sunken base, 0.6 of its size tall.
            if (size > 1.5f)
                batch_.collider({p.x, y + 0.3f * size, p.y}, glm::vec3(0.7f * size, 0.6f * size, 0.7f * size),
                                Tags::Untagged);
        }
    }

    void woods(const Terrain& ground) {
        const Prop pine = PropModels::pine(), tree = PropModels::tree();
        for (const Wood& wood : woods_) {
            for (int placed = 0, tries = 0; placed < wood.trees && tries < wood.trees * 10; ++tries) {
                // The square root spreads trees evenly over the circle's area; without it they
                // would crowd the centre. A draw of 0.25 lands at half the radius, which encloses
                // a quarter of the area.
                const float a = random_.between(0.0f, 6.2832f), r = wood.radius * std::sqrt(random_.unit());
                const glm::vec2 p = wood.at + r * glm::vec2(std::cos(a), std::sin(a));
                if (!clear(p, 3.0f)) continue;
                ++placed;
                const float y = ground.heightAt(p) - 0.1f, size = random_.between(0.8f, 1.5f);
                const bool conifer = random_.chance(0.75f);
                (conifer ? pine : tree)
                    .addTo(batch_, placement::at({p.x, y, p.y}, random_.between(0, 360), glm::vec3(size)),
                           {random_.between(0.85f, 1.1f), random_.between(0.9f, 1.1f), random_.between(0.8f, 1.0f), 1});
                // Only a narrow post, 3 m tall, is solid, so the bike can pass beneath the
                // branches.
                batch_.collider({p.x, y + 1.5f, p.y}, {0.45f * size, 3.0f, 0.45f * size}, Tags::Untagged);
            }
        }
    }

    // Held by reference, so the batch must outlive this object.
    SceneryBatch& batch_;
    // The region is centred on the origin and spans -half_ to half_ on both axes.
    glm::vec2 half_;
    engine::SeededRandom random_;
    float spacing_ = 5.0f;
    float bumps_ = 1.0f;
    std::vector<Hill> hills_;
    std::vector<RoadBuilder::Road> roads_;
    std::vector<RoadBuilder::Road> tracks_;
    // Must be complete before height() or clear() is called; the constructor fills it.
    std::vector<Flat> flats_;
    glm::vec2 trailhead_{0.0f};
    float trailheadRadius_ = 20.0f;
    glm::vec2 arena_{0.0f};
    glm::vec2 arenaHalf_{20.0f};
    std::vector<Jump> jumps_;
    std::vector<Wood> woods_;
    int rocks_ = 0;
};

} // namespace

void OffroadBuilder::build(const ContentReader& content, glm::vec2 size, SceneryBatch& batch) {
    // The builder is a temporary: the content is read and checked in full before anything is added
    // to the batch.
    Offroad(content, size, batch).build();
}
