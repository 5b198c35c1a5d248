/*
 * Builds a square city from a grid of street positions. The City constructor reads and checks the
 * content, then build() lays one asphalt slab and puts raised blocks on it, leaving the streets as
 * the gaps between them, before it adds junctions and street details. Blocks are filled according
 * to their kind, and the street segments come from CityBuilder::streets(), which both the
 * junctions and the street details use. All random choices come from one seeded sequence, so
 * adding, removing or reordering a draw changes everything drawn later.
 */
#include "game/world/CityBuilder.h"
#include "game/core/Tags.h"

#include "engine/core/SeededRandom.h"
#include "game/world/ContentRanges.h"
#include "game/world/FacadeBuilder.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"
#include "game/world/PropModels.h"
#include "game/world/RoadBuilder.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::ContentReader;
using Look = SceneryBatch::Look;

namespace {

const Color kPavement{0.6f, 0.59f, 0.56f, 1};
const Color kKerb{0.72f, 0.71f, 0.68f, 1};
const Color kLawn{0.34f, 0.52f, 0.25f, 1};
const Color kStone{0.7f, 0.66f, 0.58f, 1};
// Blocks rise this far above the asphalt at y = 0. Whatever stands on a block starts from this
// height, whatever stands on the road from 0.
constexpr float kKerbHeight = 0.15f;
// Metres.
constexpr float kMaxSidewalk = 20.0f;
constexpr float kMinBuildingHeight = 3.0f, kMaxBuildingHeight = 300.0f;
constexpr float kMinLampSpacing = 5.0f, kMaxLampSpacing = 500.0f;

struct Rect {
    glm::vec2 min, max;
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return 0.5f * (min + max); }
    // Takes `by` off every side. The area must be wider than twice that amount each way, or min
    // passes max.
    Rect shrunk(float by) const { return {min + by, max - by}; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

glm::vec3 ground(glm::vec2 p, float y) { return {p.x, y, p.y}; }

class City {
public:
    City(const ContentReader& content, glm::vec2 size, SceneryBatch& batch)
        : batch_(batch), random_(static_cast<std::uint64_t>(content["seed"].integer())) {
        const ContentReader streets = content["streets"];
        for (const ContentReader& x : streets["x"].items()) xs_.push_back(x.number());
        for (const ContentReader& z : streets["z"].items()) zs_.push_back(z.number());
        // One street each way would enclose no block: the grid's cells lie between neighbouring
        // streets.
        if (xs_.size() < 2 || zs_.size() < 2) streets.fail("needs at least two streets each way");
        // blocks() and streets() take the first and last entries as the outermost streets and pair
        // neighbours as they come, so the order in the content matters.
        if (!std::is_sorted(xs_.begin(), xs_.end()) || !std::is_sorted(zs_.begin(), zs_.end()))
            streets.fail("must list the streets from west to east and from south to north");
        width_ = streets["width"].number(contentRange::kMinRoadWidth, contentRange::kMaxRoadWidth);
        sidewalk_ = streets["sidewalk"].number(0.0f, kMaxSidewalk);
        // The city is square: the shorter side of the region decides, and street exits are judged
        // against this distance from the centre.
        half_ = 0.5f * std::min(size.x, size.y);
        for (const ContentReader& exit : streets["exits"].items()) exits_.push_back(exit.vec2());
        const ContentReader buildings = content["buildings"];
        minHeight_ = buildings["minHeight"].number(kMinBuildingHeight, kMaxBuildingHeight);
        // The minimum just read is the lower limit here, so the range between the two heights
        // can't be negative.
        maxHeight_ = buildings["maxHeight"].number(minHeight_, kMaxBuildingHeight);
        litShare_ = buildings["lit"].number(0.0f, 1.0f);
        for (const ContentReader& c : buildings["colors"].items()) facades_.push_back(c.color());
        for (const ContentReader& c : content["carColors"].items()) carColors_.push_back(c.color());
        // Facades and car colours are picked at random from these lists, and an empty list would
        // leave nothing to pick.
        if (facades_.empty()) buildings["colors"].fail("needs at least one colour");
        if (carColors_.empty()) content["carColors"].fail("needs at least one colour");
        parkedShare_ = content["parkedShare"].number(0.0f, 1.0f);
        lampSpacing_ = content["lampSpacing"].number(kMinLampSpacing, kMaxLampSpacing);
        for (const ContentReader& block : content["blocks"].items()) {
            const std::string kind = block["kind"].text();
            if (kind != "buildings" && kind != "park" && kind != "plaza" && kind != "parking")
                block["kind"].fail("must be buildings, park, plaza or parking");
            // A special block is named by a point anywhere inside it, not by its place in the
            // grid; kindOf() finds the block that holds the point.
            specials_.push_back({block["at"].vec2(), kind});
        }
        for (const ContentReader& light : content["lights"].items()) lights_.push_back(light.vec3());
    }

    void build() {
        // The slab's top is at y = 0 and serves as the surface of every street. The streets
        // themselves add only paint to it.
        batch_.solidBox({0.0f, -0.25f, 0.0f}, {2 * half_, 0.5f, 2 * half_}, palette::kAsphalt, Tags::Street);
        for (const Rect& block : blocks()) buildBlock(block);
        // The sum of the indices alternates like a chessboard, so where one junction is green
        // along X, its neighbours are green along Z.
        for (std::size_t i = 0; i < xs_.size(); ++i)
            for (std::size_t j = 0; j < zs_.size(); ++j) junction({xs_[i], zs_[j]}, (i + j) % 2 == 0);
        for (const auto& [a, b] : segments()) street(a, b);
        for (const glm::vec3& light : lights_) batch_.light(light, {1.0f, 0.85f, 0.6f, 1}, 28.0f, 1.6f);
    }

private:
    std::vector<CityBuilder::Street> segments() const { return CityBuilder::streets(xs_, zs_, exits_, half_); }

    // The land between the streets: the grid's cells, and bands round the outside cut by the exits.
    std::vector<Rect> blocks() const {
        const float h = 0.5f * width_;
        std::vector<Rect> result;
        // Half a street's width comes off each side. With streets at 0 and 100 and a width of 16,
        // the block runs from 8 to 92.
        for (std::size_t i = 0; i + 1 < xs_.size(); ++i)
            for (std::size_t j = 0; j + 1 < zs_.size(); ++j)
                result.push_back({{xs_[i] + h, zs_[j] + h}, {xs_[i + 1] - h, zs_[j + 1] - h}});
        const float west = xs_.front() - h, east = xs_.back() + h, south = zs_.front() - h, north = zs_.back() + h;
        // The west and east bands take the full depth and the other two fit between them, so the
        // ring round the grid is covered once, corners included.
        const Rect bands[] = {{{-half_, -half_}, {west, half_}},
                              {{east, -half_}, {half_, half_}},
                              {{west, -half_}, {east, south}},
                              {{west, north}, {east, half_}}};
        for (const Rect& band : bands) {
            // Each exit is applied to the pieces left by the exits before it, so a band with two
            // exits ends up as three pieces.
            std::vector<Rect> pieces{band};
            for (glm::vec2 exit : exits_) {
                std::vector<Rect> cut;
                for (const Rect& piece : pieces) {
                    const bool acrossZ = piece.size().x < piece.size().y; // a band running north-south
                    const float at = acrossZ ? exit.y : exit.x;
                    const float lo = acrossZ ? piece.min.y : piece.min.x, hi = acrossZ ? piece.max.y : piece.max.x;
                    // Tells whether the exit lies on this band's side of the city; the 1 m margin
                    // admits an exit placed just off the edge.
                    const bool touches = acrossZ ? (exit.x >= piece.min.x - 1 && exit.x <= piece.max.x + 1)
                                                 : (exit.y >= piece.min.y - 1 && exit.y <= piece.max.y + 1);
                    // A piece is cut only where the whole street width falls inside it, so neither
                    // remainder is empty or reversed.
                    if (!touches || at - h <= lo || at + h >= hi) {
                        cut.push_back(piece);
                        continue;
                    }
                    // The street's width is left out between the halves. A piece from -250 to 250
                    // with an exit at 40 and a width of 16 becomes -250 to 32 and 48 to 250.
                    Rect first = piece, second = piece;
                    (acrossZ ? first.max.y : first.max.x) = at - h;
                    (acrossZ ? second.min.y : second.min.x) = at + h;
                    cut.push_back(first);
                    cut.push_back(second);
                }
                pieces = cut;
            }
            result.insert(result.end(), pieces.begin(), pieces.end());
        }
        return result;
    }

    // The first listed point inside the block decides, so with two points in one block the later
    // is ignored. A point that falls on a street matches nothing, and unlisted blocks get
    // buildings.
    std::string kindOf(const Rect& block) const {
        for (const auto& [at, kind] : specials_)
            if (block.contains(at)) return kind;
        return "buildings";
    }

    void buildBlock(const Rect& block) {
        const std::string kind = kindOf(block);
        const glm::vec2 c = block.center(), s = block.size();
        const Color top = kind == "parking" ? palette::kAsphalt : kind == "plaza" ? kStone : kPavement;
        // The box runs from -0.4 to the kerb height, so its foot is sunk in the asphalt slab and
        // no gap shows at the street.
        batch_.solidBox(ground(c, 0.5f * kKerbHeight - 0.2f), {s.x, kKerbHeight + 0.4f, s.y}, top, Tags::Street);
        for (int side = 0; side < 4; ++side) {
            const bool alongX = side < 2;
            const float edge = side == 0   ? block.min.y
                               : side == 1 ? block.max.y
                               : side == 2 ? block.min.x
                                           : block.max.x;
            // Each kerb strip is centred on the block's edge, half of it over the pavement and
            // half over the road, with its top slightly above the pavement.
            const glm::vec2 at = alongX ? glm::vec2(c.x, edge) : glm::vec2(edge, c.y);
            const glm::vec3 size = alongX ? glm::vec3(s.x, 0.03f, 0.35f) : glm::vec3(0.35f, 0.03f, s.y);
            batch_.box(ground(at, kKerbHeight + 0.01f), size, kKerb);
        }
        // What fills the block keeps clear of the pavement round it. The sidewalk must be less
        // than half the block's width for any area to remain.
        const Rect inner = block.shrunk(sidewalk_);
        if (kind == "park") park(inner);
        else if (kind == "plaza") plaza(inner);
        else if (kind == "parking") parking(inner);
        else buildings(inner);
    }

    void buildings(const Rect& area) {
        const glm::vec2 s = area.size();
        // The block is divided into lots near a random target width. At 84 m with a target of 30,
        // 84 / 30 = 2.8 rounds to three lots of 28 m; a narrow block still gets one.
        const int nx = std::max(1, static_cast<int>(std::lround(s.x / random_.between(24.0f, 38.0f))));
        const int nz = std::max(1, static_cast<int>(std::lround(s.y / random_.between(24.0f, 38.0f))));
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < nz; ++j) {
                const glm::vec2 lo = area.min + s * glm::vec2(i, j) / glm::vec2(nx, nz);
                const glm::vec2 hi = area.min + s * glm::vec2(i + 1, j + 1) / glm::vec2(nx, nz);
                // Only sides facing another lot are drawn in, by 1.5 m each, which makes a 3 m
                // alley between buildings while the outer walls stay on the pavement's edge.
                Rect lot{lo + glm::vec2(i > 0 ? 1.5f : 0.0f, j > 0 ? 1.5f : 0.0f),
                         hi - glm::vec2(i + 1 < nx ? 1.5f : 0.0f, j + 1 < nz ? 1.5f : 0.0f)};
                building(lot);
            }
        }
    }

    void building(const Rect& lot) {
        // Towers downtown, low blocks toward the edge of town.
        const float downtown = std::exp(-glm::dot(lot.center(), lot.center()) / (170.0f * 170.0f));
        // The factor is 1 in the city's centre, about 0.37 at 170 m and 0.02 at 340 m. With
        // heights from 10 to 90 m, the tallest possible at 170 m is 10 + 80 * 0.37, roughly 40 m.
        const float tall = minHeight_ + (maxHeight_ - minHeight_) * downtown * random_.between(0.45f, 1.0f);
        // One building in five, on average, is halved to break up the skyline; the outer maximum
        // keeps it from dropping below the minimum height.
        const float height = std::max(minHeight_, random_.chance(0.2f) ? tall * 0.5f : tall);
        const glm::vec2 c = lot.center(), s = lot.size();
        const float base = kKerbHeight;
        const Color facade = random_.pick(facades_);
        // The drawn box, the collider and the occluder share one centre and size and have to be
        // changed together.
        batch_.box(ground(c, base + 0.5f * height), {s.x, height, s.y}, facade);
        batch_.collider(ground(c, base + 0.5f * height), {s.x, height, s.y}, Tags::Untagged);
        batch_.occluder(ground(c, base + 0.5f * height), {s.x, height, s.y});
        batch_.box(ground(c, base + height + 0.25f), {s.x + 0.6f, 0.5f, s.y + 0.6f},
                   {facade.r * 0.8f, facade.g * 0.8f, facade.b * 0.8f, 1});
        FacadeBuilder::shopFronts(batch_, c, s, base, random_.chance(0.6f) ? 0.7f : 0.1f, random_);
        // A canopy 3.3 m up, reaching 0.8 m out over the pavement on all sides. It separates the
        // shop fronts from the windows, which start at 4 m.
        batch_.box(ground(c, base + 3.3f), {s.x + 1.6f, 0.2f, s.y + 1.6f}, {0.3f, 0.3f, 0.32f, 1});
        // The share of lit windows varies from building to building: a setting of 0.3 gives
        // between 0.15 and 0.45.
        FacadeBuilder::windows(batch_, c, s, base + 4.0f, base + height - 0.6f, litShare_ * random_.between(0.5f, 1.5f),
                               random_);
        roof(c, s, base + height);
    }

    void roof(glm::vec2 c, glm::vec2 s, float top) {
        if (random_.chance(0.7f)) {
            // The rooftop room takes at most 0.4 of each side and moves at most 0.2 from the
            // centre, so it reaches 0.2 + 0.2 = 0.4 and stays inside the edge at 0.5.
            const glm::vec2 room = s * random_.between(0.2f, 0.4f);
            batch_.box(
                ground(c + s * glm::vec2(random_.between(-0.2f, 0.2f), random_.between(-0.2f, 0.2f)), top + 1.5f),
                {room.x, 3.0f, room.y}, palette::kSteel);
        }
        if (random_.chance(0.4f)) {
            // The tank stands on four legs 2 m high: its cylinder is 3 m tall and centred 3.5 m
            // up, so its bottom meets their tops.
            const glm::vec2 at = c + s * glm::vec2(random_.between(-0.3f, 0.3f), random_.between(-0.3f, 0.3f));
            batch_.mesh(Look::Solid, ground(at, top))
                .cylinder(1.6f, 3.0f, 10, {0.45f, 0.33f, 0.24f, 1}, placement::at(ground(at, top + 3.5f)));
            for (float dx : {-1.0f, 1.0f})
                for (float dz : {-1.0f, 1.0f})
                    batch_.box(ground(at + glm::vec2(dx, dz), top + 1.0f), {0.2f, 2.0f, 0.2f}, palette::kSteel);
        }
        // Tall buildings alone carry a mast with a red light. With a maximum of 90 m the roof must
        // be above 63 m.
        if (top > 0.7f * maxHeight_) {
            batch_.box(ground(c, top + 6.0f), {0.3f, 12.0f, 0.3f}, palette::kSteel);
            batch_.box(ground(c, top + 12.3f), {0.5f, 0.5f, 0.5f}, Color::white(), Look::Red);
        }
    }

    void park(const Rect& area) {
        const glm::vec2 c = area.center(), s = area.size();
        // The lawn's top is 3 cm above the pavement and the paths' 4.5 cm, so the paths show over
        // the grass they cross.
        batch_.solidBox(ground(c, kKerbHeight + 0.01f), {s.x, 0.04f, s.y}, kLawn, Tags::Grass);
        batch_.solidBox(ground(c, kKerbHeight + 0.025f), {4.0f, 0.04f, s.y}, kStone, Tags::Street);
        batch_.solidBox(ground(c, kKerbHeight + 0.025f), {s.x, 0.04f, 4.0f}, kStone, Tags::Street);
        const Prop tree = PropModels::tree();
        for (int i = 0; i < 28; ++i) {
            const glm::vec2 at(random_.between(area.min.x + 3, area.max.x - 3),
                               random_.between(area.min.y + 3, area.max.y - 3));
            // Trees that would stand within 6 m of either path's centre line are dropped, not
            // moved, so a park has at most 28 and a small one fewer. A dropped tree uses no
            // further random draws.
            if (std::fabs(at.x - c.x) < 6.0f || std::fabs(at.y - c.y) < 6.0f) continue;
            const float size = random_.between(0.8f, 1.4f);
            tree.addTo(batch_, placement::at(ground(at, kKerbHeight), random_.between(0, 360), glm::vec3(size)),
                       {random_.between(0.8f, 1.1f), random_.between(0.85f, 1.1f), 0.8f, 1});
            // The collider is a trunk-sized post that grows with the tree in width but keeps its 3
            // m height; the crown doesn't block.
            batch_.collider(ground(at, kKerbHeight + 1.5f), {0.5f * size, 3.0f, 0.5f * size}, Tags::Untagged);
        }
    }

    void plaza(const Rect& area) {
        const glm::vec2 c = area.center(), s = area.size();
        const Color joint{0.6f, 0.56f, 0.5f, 1};
        // Joints lie a twelfth of the plaza apart both ways, so the paving slabs stretch with its
        // size.
        for (float k = -0.5f; k <= 0.5f; k += 1.0f / 12.0f) {
            batch_.box(ground({c.x + k * s.x, c.y}, kKerbHeight + 0.005f), {0.15f, 0.01f, s.y}, joint);
            batch_.box(ground({c.x, c.y + k * s.y}, kKerbHeight + 0.005f), {s.x, 0.01f, 0.15f}, joint);
        }
        auto& mesh = batch_.mesh(Look::Solid, ground(c, 0));
        mesh.cylinder(6.0f, 0.7f, 20, kStone, placement::at(ground(c, kKerbHeight + 0.35f)));
        mesh.cylinder(0.6f, 3.0f, 10, kStone, placement::at(ground(c, kKerbHeight + 1.5f)));
        mesh.cylinder(1.8f, 0.3f, 14, kStone, placement::at(ground(c, kKerbHeight + 2.6f)));
        batch_.mesh(Look::Water, ground(c, 0))
            .cylinder(5.6f, 0.1f, 20, {0.35f, 0.6f, 0.75f, 1}, placement::at(ground(c, kKerbHeight + 0.62f)));
        // A square 8.4 m wide has its corners 5.94 m from the centre, so it fits within the round
        // basin of radius 6 and nothing is stopped by empty air. The planters' colliders are sized
        // the same way.
        batch_.collider(ground(c, kKerbHeight + 0.35f), {8.4f, 0.7f, 8.4f}, Tags::Untagged);
        const Prop tree = PropModels::tree();
        for (float dx : {-1.0f, 1.0f}) {
            for (float dz : {-1.0f, 1.0f}) {
                // Planters move outward with the plaza's size, at 0.4 of it from the centre, while
                // the benches below stay 10 m from the fountain along each axis.
                const glm::vec2 at = c + 0.4f * area.size() * glm::vec2(dx, dz);
                mesh.cylinder(1.6f, 0.6f, 12, kKerb, placement::at(ground(at, kKerbHeight + 0.3f)));
                tree.addTo(batch_, placement::at(ground(at, kKerbHeight + 0.6f), dx * 40.0f));
                batch_.collider(ground(at, kKerbHeight + 0.3f), {2.2f, 0.6f, 2.2f}, Tags::Untagged);
                batch_.solidBox(ground(c + glm::vec2(dx * 10.0f, dz * 10.0f), kKerbHeight + 0.25f), {2.4f, 0.5f, 0.7f},
                                {0.45f, 0.32f, 0.22f, 1}, Tags::Untagged);
            }
        }
    }

    void parking(const Rect& area) {
        const Prop car = PropModels::car();
        const glm::vec2 s = area.size();
        // Each row needs about 16 m for bays on both sides of its middle and room to drive. A
        // depth of 50 m gives three rows, which then share it evenly at 16.7 m each.
        const int rows = std::max(1, static_cast<int>(s.y / 16.0f));
        for (int r = 0; r < rows; ++r) {
            const float z = area.min.y + (static_cast<float>(r) + 0.5f) * s.y / static_cast<float>(rows);
            // Every step paints the line at the left of a 3 m bay, on both sides of the row's
            // middle.
            for (float x = area.min.x + 2.0f; x < area.max.x - 2.0f; x += 3.0f) {
                batch_.box({x, kKerbHeight + 0.01f, z + 4.0f}, {0.12f, 0.02f, 5.0f}, palette::kWhitePaint);
                batch_.box({x, kKerbHeight + 0.01f, z - 4.0f}, {0.12f, 0.02f, 5.0f}, palette::kWhitePaint);
                for (float side : {-1.0f, 1.0f}) {
                    // The bay's far line must also fit, or the last car would stand outside the
                    // markings. The check comes first, so no random number is drawn for a bay that
                    // doesn't exist.
                    if (x + 3.0f >= area.max.x - 2.0f || !random_.chance(0.45f)) continue;
                    parkCar(car, {x + 1.5f, kKerbHeight, z + side * 4.0f}, side > 0 ? 0.0f : 180.0f);
                }
            }
        }
    }

    void parkCar(const Prop& car, const glm::vec3& at, float yaw) {
        car.addTo(batch_, placement::at(at, yaw), random_.pick(carColors_));
        // The collider gets no angle, so its length and width are swapped instead: yaw 0 and 180
        // lie along Z, 90 and 270 along X. That suits cars parked square to the axes, as they are
        // here.
        const bool alongZ = std::fmod(std::fabs(yaw), 180.0f) < 1.0f;
        batch_.collider(at + glm::vec3(0.0f, 0.75f, 0.0f),
                        alongZ ? glm::vec3(1.8f, 1.5f, 4.3f) : glm::vec3(4.3f, 1.5f, 1.8f), Tags::Untagged);
    }

    // Crossings on every arm, traffic lights at the corners, facing the traffic that comes in.
    void junction(glm::vec2 at, bool greenAlongX) {
        const float h = 0.5f * width_;
        const Prop green = PropModels::trafficLight(true), red = PropModels::trafficLight(false);
        // `d` is the way the incoming traffic drives, so its arm lies on the opposite side of the
        // junction, at minus d.
        for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 arm = at - d * (h + 2.0f); // where traffic heading along d comes in
            // Without this check, crossings would be painted against the kerb where the grid ends,
            // as at its corners and edges without an exit.
            if (std::fabs(arm.x) > half_ || std::fabs(arm.y) > half_ || !hasStreet(at, -d)) continue;
            // Points to the right of a driver heading along `d`. The stop line and the signal pole
            // both use it, since traffic keeps to the right.
            const glm::vec2 across(d.y, -d.x);
            for (float k = -h + 1.0f; k <= h - 0.9f; k += 1.2f)
                batch_.box(ground(arm + across * k, 0.01f),
                           d.x != 0 ? glm::vec3(3.0f, 0.02f, 0.6f) : glm::vec3(0.6f, 0.02f, 3.0f),
                           palette::kWhitePaint);
            // The stop line is set 2.2 m before the middle of the crossing, which reaches 1.5 m
            // that way. It is centred a quarter of the width to the right, so it spans the
            // incoming half of the road.
            const glm::vec2 stop = arm - d * 2.2f + across * (0.25f * width_);
            batch_.box(ground(stop, 0.01f),
                       d.x != 0 ? glm::vec3(0.4f, 0.02f, 0.5f * width_ - 0.4f)
                                : glm::vec3(0.5f * width_ - 0.4f, 0.02f, 0.4f),
                       palette::kWhitePaint);
            // From here on the code deals with signals alone, so the outer junctions keep their
            // crossings and stop lines but get no lights.
            if (!isCrossroads(at)) continue;
            // The near right corner as the driver sees it, 1.2 m in from both kerbs and thus on
            // the pavement. The light is turned back toward the driver.
            const glm::vec2 pole = at - d * (h + 1.2f) + across * (h + 1.2f);
            // Arms along X share one colour and arms along Z the other, so crossing streams aren't
            // both shown green.
            const bool isGreen = (d.x != 0) == greenAlongX;
            (isGreen ? green : red)
                .addTo(batch_, placement::at(ground(pole, kKerbHeight), placement::yawOf({-d.x, 0, -d.y})));
            batch_.collider(ground(pole, kKerbHeight + 2.0f), {0.25f, 4.0f, 0.25f}, Tags::Untagged);
        }
    }

    // True for junctions strictly inside the grid. One on an outermost street counts as no
    // crossroads even where an exit gives it a fourth arm.
    bool isCrossroads(glm::vec2 at) const {
        return at.x > xs_.front() && at.x < xs_.back() && at.y > zs_.front() && at.y < zs_.back();
    }

    // Whether a street leaves the junction at `at` toward `d`.
    bool hasStreet(glm::vec2 at, glm::vec2 d) const {
        // A segment may start or end at the junction, so both ends are tried, with half a metre of
        // tolerance. The dot product then tells whether its other end lies toward `d`.
        for (const auto& [a, b] : segments())
            if ((glm::distance(a, at) < 0.5f && glm::dot(b - a, d) > 0.0f) ||
                (glm::distance(b, at) < 0.5f && glm::dot(a - b, d) > 0.0f))
                return true;
        return false;
    }

    // Markings, lamps and parked cars along one street between two junctions.
    void street(glm::vec2 a, glm::vec2 b) {
        const float h = 0.5f * width_;
        // The two ends must differ, since normalizing a zero length gives no direction.
        const glm::vec2 d = glm::normalize(b - a), right(d.y, -d.x);
        // Only `b` is tested, which relies on streets() putting the outer end of an exit second.
        const bool toEdge = std::fabs(b.x) >= half_ - 0.5f || std::fabs(b.y) >= half_ - 0.5f;
        // Markings and cars begin 5 m beyond the junction's edge, clear of the crossing and stop
        // line. With a width of 16 and junctions 100 m apart they run from 13 to 87; toward the
        // city's edge they go right up to it.
        const glm::vec2 from = a + d * (h + 5.0f), to = b - d * (toEdge ? 0.0f : h + 5.0f);
        const float length = glm::distance(from, to);
        RoadBuilder::dashes(batch_, {ground(from, 0.0f), ground(to, 0.0f)}, 0.15f, 3.0f, 7.0f, palette::kWhitePaint);
        for (float side : {-1.0f, 1.0f}) {
            // The line at a quarter of the width parts the driving lane from the parking strip. On
            // a 16 m street it lies 4 m from the middle and the strip takes the 4 m up to the
            // kerb.
            const glm::vec2 offset = right * (side * 0.25f * width_);
            const glm::vec2 middle = 0.5f * (from + to) + offset;
            batch_.box(ground(middle, 0.01f),
                       d.x != 0 ? glm::vec3(length, 0.02f, 0.12f) : glm::vec3(0.12f, 0.02f, length),
                       palette::kWhitePaint);
        }
        const Prop lamp = PropModels::streetLamp(), car = PropModels::car();
        int count = 0;
        // Lamps come at half the spacing but change sides each time, so along one pavement they
        // are a full spacing apart. At 32 m the right side has them at 16 and 48, the left at 32.
        for (float s = 0.5f * lampSpacing_; s < length; s += 0.5f * lampSpacing_, ++count) {
            const float side = count % 2 == 0 ? 1.0f : -1.0f;
            const glm::vec2 pole = from + d * s + right * side * (h + 0.7f);
            lamp.addTo(batch_, placement::at(ground(pole, kKerbHeight),
                                             placement::yawOf({-right.x * side, 0, -right.y * side})));
            batch_.collider(ground(pole, kKerbHeight + 3.5f), {0.25f, 7.0f, 0.25f}, Tags::Untagged);
        }
        // Parking places are 6.5 m apart for cars 4.3 m long, and their centres keep 4 m from both
        // ends of the marked stretch. Each side of each place draws its own chance.
        for (float s = 4.0f; s + 4.0f < length; s += 6.5f) {
            for (float side : {-1.0f, 1.0f}) {
                if (!random_.chance(parkedShare_)) continue;
                const glm::vec2 spot =
                    from + d * s + right * side * (0.375f * width_); // the middle of the parking strip
                const glm::vec2 facing = side > 0 ? d : -d;          // parked the way that side's traffic runs
                parkCar(car, ground(spot, 0.0f), placement::yawOf({facing.x, 0, facing.y}));
            }
        }
    }

    SceneryBatch& batch_;
    // Passed by reference to FacadeBuilder too, so the draws made there belong to the same
    // sequence as those made here.
    engine::SeededRandom random_;
    std::vector<float> xs_, zs_;
    std::vector<glm::vec2> exits_;
    float width_ = 16.0f, sidewalk_ = 5.0f, half_ = 250.0f;
    float minHeight_ = 10.0f, maxHeight_ = 90.0f, litShare_ = 0.3f, parkedShare_ = 0.2f, lampSpacing_ = 32.0f;
    std::vector<Color> facades_, carColors_;
    std::vector<std::pair<glm::vec2, std::string>> specials_;
    std::vector<glm::vec3> lights_;
};

} // namespace

void CityBuilder::build(const ContentReader& content, glm::vec2 size, SceneryBatch& batch) {
    City(content, size, batch).build();
}

// Lists the segments along Z first, then those along X, then one for each exit. Three streets in
// `xs` and four in `zs` give 3 * 3 + 4 * 2 = 17 before the exits. Both lists must be sorted, and
// neither may be empty when there are exits, because the outermost streets are read from their
// ends.
std::vector<CityBuilder::Street> CityBuilder::streets(const std::vector<float>& xs, const std::vector<float>& zs,
                                                      const std::vector<glm::vec2>& exits, float half) {
    std::vector<Street> result;
    for (float x : xs)
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) result.push_back({{x, zs[j]}, {x, zs[j + 1]}});
    for (float z : zs)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) result.push_back({{xs[i], z}, {xs[i + 1], z}});
    for (glm::vec2 exit : exits) {
        glm::vec2 from = exit;
        // An exit on the west or east edge is joined to the outermost street straight along X, any
        // other along Z. With half = 250 and the first street at -150, the exit (-250, 40) gives a
        // segment from (-150, 40). An exit in a corner counts as west or east.
        if (std::fabs(exit.x) >= half - 0.5f) from.x = exit.x < 0 ? xs.front() : xs.back();
        else from.y = exit.y < 0 ? zs.front() : zs.back();
        // The exit goes second: City::street() looks at the second end to see whether the street
        // runs to the city's edge.
        result.push_back({from, exit});
    }
    return result;
}
