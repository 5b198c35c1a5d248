/*
 * Builds a harbour into a scenery batch: a concrete yard with a beach at one corner, piers,
 * container stacks, cranes, ships, sheds, tanks, a lighthouse and an office. The content is read
 * and checked in full first; after that the stored lists are walked and turned into meshes,
 * colliders and water triggers. The yard's surface is y = 0, the sea is expected below it, and
 * plan positions are pairs whose second number is Z. Container stacks, ships and windows draw from
 * one seeded random sequence, so an extra draw in an early step changes how the later ones look.
 */
#include "game/world/PortBuilder.h"
#include "game/core/Tags.h"

#include "engine/core/SeededRandom.h"
#include "engine/render/MeshBuilder.h"
#include "game/world/ContentRanges.h"
#include "game/world/FacadeBuilder.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"
#include "game/world/PropModels.h"
#include "game/world/RoadBuilder.h"

#include <cmath>

using engine::Color;
using engine::ContentReader;
using Look = SceneryBatch::Look;

namespace {

const Color kConcrete{0.47f, 0.47f, 0.46f, 1};
const Color kQuayWall{0.42f, 0.41f, 0.4f, 1};
const Color kSand{0.86f, 0.78f, 0.58f, 1};
constexpr float kOpenSea = 1400.0f; // how far the hazard's volume reaches past the region
// Metres of the quays, the ships and the buildings, and counts of containers.
constexpr float kMaxDepth = 100.0f;
// The lower limit keeps sizes read with this range positive, so no box or loop over a length
// starts from a zero or negative extent.
constexpr float kMinExtent = 1.0f, kMaxExtent = 1000.0f;
constexpr float kMaxHeight = 200.0f;
constexpr int kMaxContainers = 100; // rows, bays or tiers of a yard

// Lifts a plan point to height y: the pair's second number becomes world Z. It yields a point,
// while placement::at yields a matrix, and the two are often nested.
glm::vec3 at(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// Made for a single build. Calling build() twice on one object would add the scenery again, with
// different stacks, because the random sequence carries on from where it stopped.
class Port {
public:
    Port(const ContentReader& content, glm::vec2 size, float seaLevel, SceneryBatch& batch)
        : batch_(batch), half_(0.5f * size), random_(static_cast<std::uint64_t>(content["seed"].integer())),
          seaLevel_(seaLevel) {
        seaFloor_ = content["seaFloor"].number(-kMaxDepth, kMaxDepth);
        // The water volume's height is the sea level minus the sea floor, so a floor at or above
        // the surface would give it no height or a negative one.
        if (seaFloor_ >= seaLevel_) content["seaFloor"].fail("must lie below the sea's surface");
        coast_ = content["coast"].number();
        roads_ = RoadBuilder::read(content["roads"]);
        for (const ContentReader& pier : content["piers"].items())
            piers_.push_back({pier["z"].number(), pier["width"].number(kMinExtent, kMaxExtent),
                              pier["length"].number(kMinExtent, kMaxExtent)});
        const ContentReader beach = content["beach"];
        beachZ_ = beach["z"].vec2();
        beachX_ = beach["x"].vec2();
        for (const ContentReader& yard : content["containers"].items())
            yards_.push_back({yard["at"].vec2(), yard["rows"].integer(0, kMaxContainers),
                              yard["bays"].integer(0, kMaxContainers), yard["tiers"].integer(0, kMaxContainers)});
        for (const ContentReader& c : content["containerColors"].items()) colors_.push_back(c.color());
        // Each container picks its colour from this list, so it must not be empty. The check
        // applies even when the content has no yards or ships.
        if (colors_.empty()) content["containerColors"].fail("needs at least one colour");
        for (const ContentReader& crane : content["cranes"].items())
            cranes_.push_back({crane["at"].vec2(), crane["yaw"].number(-contentRange::kMaxYaw, contentRange::kMaxYaw)});
        for (const ContentReader& ship : content["ships"].items())
            ships_.push_back({ship["at"].vec2(), ship["length"].number(kMinExtent, kMaxExtent), ship["color"].color()});
        for (const ContentReader& shed : content["warehouses"].items())
            sheds_.push_back({shed["min"].vec2(), shed["max"].vec2(), shed["height"].number(kMinExtent, kMaxHeight)});
        for (const ContentReader& tank : content["tanks"].items()) tanks_.push_back(tank.vec3());
        lighthouse_ = content["lighthouse"].vec2();
        office_ = {content["office"]["at"].vec2(), content["office"]["size"].vec3(kMinExtent, kMaxExtent)};
    }

    // The order of these steps is part of the result: yards draw from the random sequence before
    // ships, and ships before the office. Swapping them keeps the positions but changes stack
    // heights, colours and windows.
    void build() {
        land();
        water();
        for (const auto& [line, width] : roads_) {
            paveYardRoad(line, width);
            floodlights(line, width);
        }
        // The loop variable hides the method of the same name, so the call has to go through
        // this->. The same holds for cranes, ships and tanks below.
        for (const Pier& pier : piers_) this->pier(pier);
        for (const Yard& yard : yards_) containers(yard);
        for (const Crane& crane : cranes_) this->crane(crane);
        for (const Ship& ship : ships_) this->ship(ship);
        for (const Shed& shed : sheds_) warehouse(shed);
        for (const glm::vec3& tank : tanks_) this->tank(tank);
        lighthouse();
        office();
    }

private:
    struct Pier {
        float z, width, length;
    };
    // The position is the centre of the first container, not a corner of the block. Rows then
    // advance along +X and bays along +Z.
    struct Yard {
        glm::vec2 at;
        int rows, bays, tiers;
    };
    struct Crane {
        glm::vec2 at;
        float yaw;
    };
    struct Ship {
        glm::vec2 at; // the middle of its hull; ships lie along X
        float length;
        Color hull;
    };
    struct Shed {
        glm::vec2 min, max;
        float height;
    };

    // Lays two slabs in an L around the beach, their tops at y = 0 and their undersides half a
    // metre below the sea bed so that no gap shows there. With a floor at -9 the depth is 9.5 and
    // the centre lies at -4.75.
    void land() {
        const float depth = -seaFloor_ + 0.5f;
        // The yard down to the sea bed, leaving the beach's corner open.
        const float west = -half_.x, south = -half_.y;
        batch_.solidBox(at({0.5f * (west + coast_), 0.5f * (beachZ_.y + half_.y)}, -0.5f * depth),
                        {coast_ - west, depth, half_.y - beachZ_.y}, kConcrete, Tags::Street);
        batch_.solidBox(at({0.5f * (west + beachX_.x), 0.5f * (south + beachZ_.y)}, -0.5f * depth),
                        {beachX_.x - west, depth, beachZ_.y - south}, kConcrete, Tags::Street);
        // A facing in front of the slab from the sea's surface up to the yard. Its height is the
        // negated sea level, which is positive only while the sea lies below y = 0.
        batch_.box({coast_ + 0.3f, seaLevel_ + 0.5f * (0.0f - seaLevel_), 0.5f * (beachZ_.y + half_.y)},
                   {0.6f, -seaLevel_, half_.y - beachZ_.y}, kQuayWall);
        // The beach slopes from the yard into the sea.
        const float drop = -seaLevel_ + 1.5f, length = beachX_.y - beachX_.x, width = beachZ_.y - beachZ_.x;
        auto slope = engine::MeshBuilder().ramp({width, drop, length}, kSand).build();
        batch_.solidPart(
            *slope,
            placement::at({0.5f * (beachX_.x + beachX_.y), -0.5f * drop, 0.5f * (beachZ_.x + beachZ_.y)}, -90.0f),
            Tags::Sand);
        // Fills the space between the ramp's lowest level and the sea bed. With a drop of 3.5 and
        // a floor at -9 it is 5.5 m high, from -3.5 down to -9.
        batch_.box({0.5f * (beachX_.x + beachX_.y), 0.5f * (seaFloor_ - drop), 0.5f * (beachZ_.x + beachZ_.y)},
                   {length, -drop - seaFloor_, width}, kSand);
        // Joints between the yard's concrete slabs.
        const Color joint{0.4f, 0.4f, 0.39f, 1};
        for (float x = west + 12.0f; x < coast_; x += 12.0f)
            batch_.box({x, 0.01f, 0.5f * (beachZ_.y + half_.y)}, {0.12f, 0.02f, half_.y - beachZ_.y}, joint);
        for (float z = beachZ_.y + 12.0f; z < half_.y; z += 12.0f)
            batch_.box({0.5f * (west + coast_), 0.01f, z}, {coast_ - west, 0.02f, 0.12f}, joint);
    }

    // The world's sea laps at the quays; under its surface, clear of the land, lies the hazard's volume.
    void water() {
        // Despite its name, width is the X where the eastern volume begins, one metre beyond the
        // coast line.
        const float east = half_.x + kOpenSea, width = coast_ + 1.0f;
        const glm::vec2 middle(0.5f * (width + east), 0.0f);
        const glm::vec2 extent(east - width, 2.0f * half_.y + 2.0f * kOpenSea);
        // The south bay in front of the beach.
        const glm::vec2 bay(0.5f * (beachX_.x + coast_), 0.5f * (beachZ_.y - half_.y - kOpenSea));
        const glm::vec2 bayExtent(coast_ + 1.0f - beachX_.x, beachZ_.y + half_.y + kOpenSea);
        // Both volumes stop at the sea's surface. The eastern one also runs through the piers, but
        // their decks at y = 0 stay above it as long as the sea is lower than the yard.
        const float height = seaLevel_ - seaFloor_;
        batch_.trigger("WaterVolume", at(middle, seaFloor_ + 0.5f * height), {extent.x, height, extent.y});
        batch_.trigger("WaterVolume", at(bay, seaFloor_ + 0.5f * height), {bayExtent.x, height, bayExtent.y});
    }

    // Sweeps a strip 15 mm thick along the line, then lifts a copy of the line by the same amount
    // so the dashes lie on the asphalt instead of inside it. The line must have at least one
    // point, as its middle one selects the mesh.
    void paveYardRoad(const std::vector<glm::vec3>& line, float width) {
        engine::MeshBuilder& mesh = batch_.mesh(Look::Solid, line[line.size() / 2]);
        const std::vector<glm::vec2> strip{
            {-0.5f * width, 0.0f}, {0.5f * width, 0.0f}, {0.5f * width, 0.015f}, {-0.5f * width, 0.015f}};
        mesh.extrusion(strip, line, palette::kAsphalt);
        std::vector<glm::vec3> onTop = line;
        for (glm::vec3& p : onTop) p.y += 0.015f;
        RoadBuilder::dashes(batch_, onTop, 0.15f, 3.0f, 8.0f, palette::kWhitePaint);
    }

    // Tall masts along the yard's roads, their lamp heads lit.
    void floodlights(const std::vector<glm::vec3>& line, float width) {
        // Only the two ends count: masts stand along the straight line between them, so a bend in
        // the road is not followed.
        const glm::vec3 a = line.front(), b = line.back();
        // The side vector is the direction turned a quarter in the ground plane. A road running
        // toward +Z has its masts on the +X side, 3 m beyond the edge.
        const glm::vec3 d = glm::normalize(b - a), side(d.z, 0.0f, -d.x);
        // Masts start 25 m in and stop 10 m short of the end. A 150 m road gets them at 25, 80 and
        // 135 m; one of 35 m or less gets none.
        for (float s = 25.0f; s < glm::distance(a, b) - 10.0f; s += 55.0f) {
            const glm::vec3 foot = a + d * s + side * (0.5f * width + 3.0f);
            batch_.mesh(Look::Solid, foot)
                .cylinder(0.3f, 22.0f, 8, palette::kSteel, placement::at(foot + glm::vec3(0.0f, 11.0f, 0.0f)));
            batch_.box(foot + glm::vec3(0.0f, 22.3f, 0.0f), {2.4f, 0.6f, 1.2f}, Color::white(), Look::Lamps);
            batch_.collider(foot + glm::vec3(0.0f, 11.0f, 0.0f), {0.6f, 22.0f, 0.6f}, Tags::Untagged);
        }
    }

    void pier(const Pier& pier) {
        const float depth = -seaFloor_ + 0.5f;
        const glm::vec2 c(coast_ + 0.5f * pier.length, pier.z);
        // The extra metre of length is shared between the ends: half a metre overlaps the yard to
        // close the seam, and half a metre runs past the nominal end.
        batch_.solidBox(at(c, -0.5f * depth), {pier.length + 1.0f, depth, pier.width}, kConcrete, Tags::Street);
        // This reference is used again after calls to batch_.box, so it relies on the batch
        // keeping its meshes in place while parts are added.
        auto& mesh = batch_.mesh(Look::Solid, at(c, 0));
        for (float side : {-1.0f, 1.0f}) {
            batch_.box(at({c.x, pier.z + side * (0.5f * pier.width - 1.0f)}, 0.01f), {pier.length, 0.02f, 0.3f},
                       palette::kYellowPaint);
            // The first post stands 8 m out, and none is placed exactly at the end: a 40 m pier
            // has them at 8 and 24 m on each side. Each has a dark block hung outside the edge
            // just above the water.
            for (float x = coast_ + 8.0f; x < coast_ + pier.length; x += 16.0f) {
                mesh.cylinder(0.35f, 0.7f, 8, {0.12f, 0.12f, 0.13f, 1},
                              placement::at({x, 0.35f, pier.z + side * (0.5f * pier.width - 0.5f)}));
                mesh.box({2.0f, 1.6f, 0.5f}, {0.1f, 0.1f, 0.1f, 1},
                         placement::at({x, seaLevel_ + 1.0f, pier.z + side * (0.5f * pier.width + 0.25f)}));
            }
        }
        // The slab ends 0.5 m past the nominal length, so this 0.1 m facing, centred at 0.55,
        // starts exactly on its end face.
        batch_.box(at({coast_ + pier.length + 0.55f, pier.z}, 0.5f * seaLevel_), {0.1f, -seaLevel_, pier.width},
                   kQuayWall);
    }

    void containers(const Yard& yard) {
        const Prop box = PropModels::container();
        constexpr float kWidth = 2.6f, kLength = 12.6f, kHeight = 2.6f;
        // The block's painted outline on the yard.
        const glm::vec2 lo = yard.at - glm::vec2(0.5f * kWidth + 1.0f, 0.5f * kLength + 1.0f);
        const glm::vec2 hi = yard.at + glm::vec2(kWidth * static_cast<float>(yard.rows) - 0.5f * kWidth + 1.0f,
                                                 kLength * static_cast<float>(yard.bays) - 0.5f * kLength + 1.0f);
        const Color line{0.85f, 0.85f, 0.8f, 1};
        for (float z : {lo.y, hi.y})
            batch_.box(at({0.5f * (lo.x + hi.x), z}, 0.01f), {hi.x - lo.x, 0.02f, 0.25f}, line);
        for (float x : {lo.x, hi.x})
            batch_.box(at({x, 0.5f * (lo.y + hi.y)}, 0.01f), {0.25f, 0.02f, hi.y - lo.y}, line);
        for (int row = 0; row < yard.rows; ++row) {
            for (int bay = 0; bay < yard.bays; ++bay) {
                // With a limit of one tier the draw may give zero and leave a gap in the block;
                // from two tiers up, each slot holds at least one container.
                const int tiers = random_.integer(yard.tiers > 1 ? 1 : 0, yard.tiers);
                if (tiers == 0) continue;
                const glm::vec2 p =
                    yard.at + glm::vec2(static_cast<float>(row) * kWidth, static_cast<float>(bay) * kLength);
                // Containers are placed by their base, so tier t sits at t times the height, and
                // each one draws its own colour.
                for (int t = 0; t < tiers; ++t)
                    box.addTo(batch_, placement::at(at(p, static_cast<float>(t) * kHeight)), random_.pick(colors_));
                // One collider covers the whole stack. It is centred on its height, unlike the
                // containers, and is smaller than the cell, which leaves narrow gaps between
                // stacks.
                batch_.collider(at(p, 0.5f * kHeight * static_cast<float>(tiers)),
                                {2.44f, kHeight * static_cast<float>(tiers), 12.1f}, Tags::Untagged);
            }
        }
    }

    // A ship-to-shore gantry on a quay edge, its boom reaching out along its yaw over the water.
    void crane(const Crane& crane) {
        const Color paint{0.78f, 0.22f, 0.16f, 1}, white{0.9f, 0.9f, 0.88f, 1};
        constexpr float kHeight = 38.0f, kGauge = 16.0f, kSpan = 14.0f;
        const glm::mat4 frame = placement::at(at(crane.at, 0.0f), crane.yaw);
        auto part = [&](const glm::vec3& center) { return frame * glm::translate(glm::mat4(1.0f), center); };
        auto& mesh = batch_.mesh(Look::Solid, at(crane.at, 0));
        for (float dx : {-0.5f * kSpan, 0.5f * kSpan}) {
            for (float dz : {-0.5f * kGauge, 0.5f * kGauge}) {
                mesh.box({1.2f, kHeight, 1.2f}, paint, part({dx, 0.5f * kHeight, dz}));
                // Only the leg's position is taken from the matrix; the collider itself is not
                // turned. The leg's square section makes it match exactly at quarter turns and
                // approximately at other yaws.
                batch_.collider(glm::vec3(part({dx, 0.5f * kHeight, dz})[3]), {1.2f, kHeight, 1.2f}, Tags::Untagged);
            }
            mesh.box({1.0f, 1.0f, kGauge}, paint, part({dx, 12.0f, 0.0f}));
        }
        for (float dz : {-0.5f * kGauge, 0.5f * kGauge})
            mesh.box({kSpan + 1.2f, 1.6f, 1.4f}, paint, part({0.0f, kHeight, dz}));
        // The boom is 95 m long and centred 25 m out, so it runs from 22.5 m behind the crane's
        // position to 72.5 m in front of it.
        mesh.box({3.0f, 2.2f, 95.0f}, white, part({0.0f, kHeight + 4.0f, 25.0f}));
        mesh.box({8.0f, 6.0f, 10.0f}, white, part({0.0f, kHeight + 4.0f, -8.0f}));
        mesh.box({2.6f, 2.6f, 3.0f}, {0.25f, 0.3f, 0.36f, 1}, part({-2.0f, kHeight + 1.5f, 14.0f}));
        mesh.box({0.6f, 12.0f, 0.6f}, paint, part({0.0f, kHeight + 7.0f, 0.0f}));
        // The boom's top is at 38 + 4 + 1.1 = 43.1 m, and the red light's centre at 43.4 with a
        // half height of 0.3 rests right on it, near the tip.
        batch_.mesh(Look::Red, at(crane.at, 0))
            .box({0.6f, 0.6f, 0.6f}, Color::white(), part({0.0f, kHeight + 5.4f, 70.0f}));
    }

    void ship(const Ship& ship) {
        // All proportions follow from the length: a 200 m ship is 32 m wide. Its depth is fixed at
        // 13 m, 5 below the surface and 8 above.
        const float l = ship.length, w = 0.16f * l, top = seaLevel_ + 8.0f, keel = seaLevel_ - 5.0f;
        // The hull's plan, bow toward +X, swept from keel to deck.
        const std::vector<glm::vec2> plan{{-0.5f * l, -0.5f * w},
                                          {0.3f * l, -0.5f * w},
                                          {0.5f * l, 0.0f},
                                          {0.3f * l, 0.5f * w},
                                          {-0.5f * l, 0.5f * w}};
        std::vector<glm::vec2> outline;
        for (glm::vec2 p : plan) outline.push_back({p.x, -p.y}); // the sweep's "up" is -Z
        auto& mesh = batch_.mesh(Look::Solid, at(ship.at, 0));
        mesh.extrusion(outline, {at(ship.at, keel), at(ship.at, top)}, ship.hull);
        std::vector<glm::vec2> band;
        // Scaling by one percent brings the stripe out of the hull's sides, where it would
        // otherwise coincide with them and flicker. On a 32 m beam it stands out by 0.16 m.
        for (glm::vec2 p : outline) band.push_back(p * 1.01f); // a boot-top stripe at the waterline
        mesh.extrusion(band, {at(ship.at, seaLevel_ - 0.2f), at(ship.at, seaLevel_ + 0.6f)}, {0.62f, 0.15f, 0.12f, 1});
        // A plain box around the whole hull, so it also covers the empty corners beside the
        // tapering bow.
        batch_.collider(at(ship.at, 0.5f * (keel + top)), {l, top - keel, w}, Tags::Untagged);
        // Bridge at the stern, containers forward.
        const glm::vec2 bridge = ship.at + glm::vec2(-0.38f * l, 0.0f);
        const glm::vec3 bridgeSize(0.12f * l, 14.0f, 0.9f * w);
        batch_.box(at(bridge, top + 7.0f), bridgeSize, {0.92f, 0.92f, 0.9f, 1});
        FacadeBuilder::windows(batch_, bridge, {bridgeSize.x, bridgeSize.z}, top + 1.0f, top + 13.5f, 0.4f, random_);
        batch_.box(at(bridge, top + 13.0f), {0.1f * l, 1.0f, w + 4.0f}, {0.85f, 0.85f, 0.82f, 1});
        batch_.box(at(bridge + glm::vec2(-0.06f * l, 0.0f), top + 17.0f), {4.0f, 6.0f, 3.0f}, {0.2f, 0.2f, 0.22f, 1});
        const Prop box = PropModels::container();
        // The stacks start ahead of the bridge, whose front is at -0.32 of the length. On a 200 m
        // ship they stand at X from -56 to 48 in steps of 13, nine in a row. The yaw of 90 turns
        // the containers along the hull.
        for (float x = -0.28f * l; x < 0.28f * l; x += 13.0f)
            for (float z = -0.5f * w + 2.5f; z < 0.5f * w - 2.0f; z += 2.6f) {
                const int tiers = random_.integer(1, 3);
                for (int t = 0; t < tiers; ++t)
                    box.addTo(batch_,
                              placement::at(at(ship.at + glm::vec2(x, z), top + 2.6f * static_cast<float>(t)), 90.0f),
                              random_.pick(colors_));
            }
    }

    void warehouse(const Shed& shed) {
        const glm::vec2 c = 0.5f * (shed.min + shed.max), s = shed.max - shed.min;
        const Color walls{0.72f, 0.68f, 0.6f, 1}, roof{0.35f, 0.4f, 0.45f, 1};
        batch_.solidBox(at(c, 0.5f * shed.height), {s.x, shed.height, s.y}, walls, Tags::Untagged);
        batch_.occluder(at(c, 0.5f * shed.height), {s.x, shed.height, s.y});
        // The ridge follows the longer side, and a square shed has it along Z. The gable then
        // spans the shorter side and rises 0.22 of it, so a span of 30 m gives a roof 6.6 m high.
        const bool alongX = s.x > s.y;
        const float span = alongX ? s.y : s.x, length = alongX ? s.x : s.y;
        const std::vector<glm::vec2> gable{
            {-0.5f * span - 0.5f, 0.0f}, {0.5f * span + 0.5f, 0.0f}, {0.0f, 0.22f * span}};
        const glm::vec2 axis = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1);
        batch_.mesh(Look::Solid, at(c, 0))
            .extrusion(gable,
                       {at(c - axis * (0.5f * length + 0.5f), shed.height),
                        at(c + axis * (0.5f * length + 0.5f), shed.height)},
                       roof);
        // Three doors, at -0.35, 0 and 0.35 of the length. The limit is slightly above the last
        // value so that rounding in the additions cannot drop the third.
        for (float k = -0.35f; k <= 0.36f; k += 0.35f) {
            // Swapping the axis components gives the direction across the shed, so the doors are
            // on its +Z side when it runs along X and on its +X side otherwise.
            const glm::vec2 door = c + axis * (k * length) + glm::vec2(axis.y, axis.x) * (0.5f * span + 0.05f);
            batch_.box(at(door, 3.5f), alongX ? glm::vec3(8.0f, 7.0f, 0.2f) : glm::vec3(0.2f, 7.0f, 8.0f),
                       {0.25f, 0.3f, 0.35f, 1});
        }
    }

    void tank(const glm::vec3& tank) { // x, z and the radius
        const glm::vec2 c(tank.x, tank.y);
        const float r = tank.z, h = 0.9f * r;
        auto& mesh = batch_.mesh(Look::Solid, at(c, 0));
        mesh.cylinder(r, h, 24, {0.88f, 0.88f, 0.86f, 1}, placement::at(at(c, 0.5f * h)));
        mesh.cylinder(r + 0.05f, 1.2f, 24, {0.2f, 0.45f, 0.65f, 1}, placement::at(at(c, 0.7f * h)));
        mesh.cylinder(0.9f * r, 0.6f, 24, {0.75f, 0.75f, 0.73f, 1}, placement::at(at(c, h + 0.3f)));
        // The box is 1.4 radii wide, close to the largest square that fits in the circle. Its
        // corners just stay inside the wall, while the tank bulges 0.3 radii past the middle of
        // each side.
        batch_.collider(at(c, 0.5f * h), {1.4f * r, h, 1.4f * r}, Tags::Untagged);
    }

    void lighthouse() {
        auto& mesh = batch_.mesh(Look::Solid, at(lighthouse_, 0));
        // Six drums of 3 m, alternately white and red, narrow from a radius of 2.6 to 1.85 and
        // reach 18 m. The lamp fills 18 to 20.2 m, and the cone is placed at that height, so
        // changing the number of drums means moving both.
        for (int band = 0; band < 6; ++band)
            mesh.cylinder(2.6f - 0.15f * static_cast<float>(band), 3.0f, 14,
                          band % 2 == 0 ? Color{0.95f, 0.95f, 0.93f, 1} : Color{0.8f, 0.15f, 0.12f, 1},
                          placement::at(at(lighthouse_, 1.5f + 3.0f * static_cast<float>(band))));
        batch_.mesh(Look::Lamps, at(lighthouse_, 0))
            .cylinder(1.4f, 2.2f, 12, Color::white(), placement::at(at(lighthouse_, 19.1f)));
        mesh.add(*PropModels::cone(2.0f, 2.0f, 12, {0.8f, 0.15f, 0.12f, 1}), placement::at(at(lighthouse_, 20.2f)));
        batch_.collider(at(lighthouse_, 9.0f), {3.6f, 18.0f, 3.6f}, Tags::Untagged);
    }

    void office() {
        const auto& [where, size] = office_;
        batch_.solidBox(at(where, 0.5f * size.y), size, {0.62f, 0.7f, 0.76f, 1}, Tags::Untagged);
        FacadeBuilder::windows(batch_, where, {size.x, size.z}, 1.0f, size.y - 0.5f, 0.4f, random_);
        batch_.box(at(where, size.y + 0.3f), {size.x + 0.6f, 0.6f, size.z + 0.6f}, {0.4f, 0.45f, 0.5f, 1});
    }

    // Held by reference: the batch belongs to the caller and must outlive this object.
    SceneryBatch& batch_;
    glm::vec2 half_;
    engine::SeededRandom random_;
    float seaLevel_;
    // The values given here are replaced in the constructor, which reads both from the content.
    float seaFloor_ = -9.0f, coast_ = 80.0f;
    std::vector<RoadBuilder::Road> roads_;
    std::vector<Pier> piers_;
    // Each pair is a range, lower bound first, and the land, the slope and the bay's water are all
    // measured from them. Reversed bounds would give negative sizes.
    glm::vec2 beachZ_{0.0f}, beachX_{0.0f};
    std::vector<Yard> yards_;
    std::vector<Color> colors_;
    std::vector<Crane> cranes_;
    std::vector<Ship> ships_;
    std::vector<Shed> sheds_;
    // Not a point in space: the components are X, Z and the radius.
    std::vector<glm::vec3> tanks_;
    glm::vec2 lighthouse_{0.0f};
    // Plan position, then full size with the height in Y.
    std::pair<glm::vec2, glm::vec3> office_;
};

} // namespace

void PortBuilder::build(const ContentReader& content, glm::vec2 size, float seaLevel, SceneryBatch& batch) {
    // The constructor adds nothing to the batch, so if reading the content throws, the batch is
    // left as it was.
    Port(content, size, seaLevel, batch).build();
}
