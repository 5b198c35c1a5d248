/*
 * Turns the world description into a WorldLayout, rejecting values that do not fit together, and
 * answers lookups by type, name and distance on the result. read() takes regions, land, sea,
 * roads, spawn points and lanes in turn, and reports a fault through the reader of the field
 * concerned. The code after a fail() counts on it not returning. Lanes are linked last, once their
 * indices are known, and region() relies on the checks read() has made.
 */
#include "game/world/WorldLayout.h"

#include "game/world/ContentRanges.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

using engine::ContentReader;
using Type = WorldLayout::Type;

constexpr float kMinLaneSpeed = 0.5f, kMaxLaneSpeed = 60.0f;      // metres a second
constexpr float kMinRegionSize = 50.0f, kMaxRegionSize = 5000.0f; // metres along X and Z
// Metres: the sea's surface lies a metre or more below the land, and reaches far enough to meet the
// horizon at every draw distance.
constexpr float kMaxSeaDepth = 100.0f, kHighestSea = -1.0f;
constexpr float kMinSeaReach = 600.0f, kMaxSeaReach = 10000.0f;

// Built on the first call and then shared. It is searched both ways: typeOf() looks up the name,
// nameOf() scans for the value.
const std::map<std::string, Type>& types() {
    static const std::map<std::string, Type> names = {
        {"CITY", Type::CITY}, {"OFFROAD", Type::OFFROAD}, {"AIRPORT", Type::AIRPORT}, {"PORT", Type::PORT}};
    return names;
}

Type typeOf(const ContentReader& field) {
    auto it = types().find(field.text());
    if (it == types().end()) field.fail("must be CITY, OFFROAD, AIRPORT or PORT");
    return it->second;
}

SpawnPoint spawnOf(const ContentReader& point) {
    return {point["position"].vec3(), point["yaw"].number(-contentRange::kMaxYaw, contentRange::kMaxYaw)};
}

std::string quoted(const std::string& kind, const std::string& name) { return kind + " \"" + name + "\""; }

} // namespace

// Height is ignored and the edges count as inside. `size` is the full extent, so half of it is
// compared: with size.x = 200 and a margin of 10, a point 110 m from the centre along X is still
// in.
bool WorldLayout::Region::contains(const glm::vec3& point, float margin) const {
    const glm::vec2 offset = glm::abs(glm::vec2(point.x - center.x, point.z - center.z));
    return offset.x <= 0.5f * size.x + margin && offset.y <= 0.5f * size.y + margin;
}

float WorldLayout::Road::length() const {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::distance(points[i], points[i + 1]);
    return total;
}

// Walks the segments, taking each length off `distance` until the rest fits. With segments of 30 m
// and 50 m, 45 lands 15 m into the second; 100 leaves 70 there, which is clamped to the road's
// end. A negative distance gives the first point.
glm::vec3 WorldLayout::Road::pointAt(float distance, glm::vec3* direction) const {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float segment = glm::distance(points[i], points[i + 1]);
        if (distance <= segment || i + 2 == points.size()) {
            // The floor on the divisor keeps two coincident points from dividing by zero; the
            // direction is then a zero vector, not a unit one.
            const glm::vec3 along = (points[i + 1] - points[i]) / std::max(segment, 1e-6f);
            if (direction) *direction = along;
            return points[i] + along * std::clamp(distance, 0.0f, segment);
        }
        distance -= segment;
    }
    // Reached when the road has a single point; `direction` is then left unwritten. An empty road
    // has no back() to return, so at least one point is required.
    return points.back();
}

engine::ContentReader WorldLayout::Region::content() const {
    return ContentReader::load(file).entry(quoted("region", nameOf(type)));
}

WorldLayout WorldLayout::load(const std::string& file) { return read(ContentReader::load(file)); }

WorldLayout WorldLayout::read(const ContentReader& world) {
    WorldLayout layout;
    for (const ContentReader& item : world["regions"].items()) {
        const Type type = typeOf(item["type"]);
        // Checked before the push, so the region being read is not compared with itself.
        for (const Region& other : layout.regions)
            if (other.type == type) item["type"].fail("names a region twice");
        const ContentReader region = item.entry(quoted("region", nameOf(type)));
        layout.regions.push_back({type, region["active"].boolean(), region["center"].vec3(),
                                  region["size"].vec2(kMinRegionSize, kMaxRegionSize), region["file"].text()});
    }
    // Four types can be named and repeats are refused above, so a count of four means that each
    // type is present once. region() depends on this.
    if (layout.regions.size() != 4) world["regions"].fail("must hold the four regions");

    for (const ContentReader& area : world["countryside"].items())
        layout.countryside.push_back({area["min"].vec2(), area["max"].vec2()});
    const ContentReader sea = world["sea"];
    layout.sea = {sea["level"].number(-kMaxSeaDepth, kHighestSea), sea["reach"].number(kMinSeaReach, kMaxSeaReach)};
    layout.respawnBelow = world["respawnBelow"].number(-kMaxSeaDepth, 0.0f);
    // Equality is refused too: with the sea at -5, respawnBelow must be less than -5, so a bike
    // goes under the surface before it is put back.
    if (layout.respawnBelow >= layout.sea.level) world["respawnBelow"].fail("must lie below the sea's surface");

    for (const ContentReader& item : world["roads"].items()) {
        const std::string name = item["name"].text();
        const ContentReader road = item.entry(quoted("road", name));
        const std::vector<ContentReader> joins = road["joins"].items();
        if (joins.size() != 2) road["joins"].fail("must name the two regions the road joins");
        Road made{name,
                  typeOf(joins[0]),
                  typeOf(joins[1]),
                  road["width"].number(contentRange::kMinRoadWidth, contentRange::kMaxRoadWidth),
                  road["gates"].number(),
                  road["points"].points()};
        if (made.from == made.to) road["joins"].fail("must name two different regions");
        // Distances follow the road's points, not the straight line between its ends. A 100 m road
        // allows gates from 40 to 60; one shorter than 80 m has no valid place for them.
        if (made.gates < 40.0f || made.gates > made.length() - 40.0f)
            road["gates"].fail("must leave 40 m of road either side of the gates");
        layout.roads.push_back(std::move(made));
    }

    layout.standardSpawnPoint = spawnOf(world["standardSpawnPoint"]);
    for (const ContentReader& point : world["spawnPoints"].items()) layout.spawnPoints.push_back(spawnOf(point));
    if (layout.spawnPoints.empty()) world["spawnPoints"].fail("needs at least one spawn point");

    // Two passes, because a lane's `next` may name one that comes later in the file. The readers
    // are kept in the same order as layout.lanes, so index i means the same lane in both.
    std::vector<ContentReader> lanes;
    for (const ContentReader& item : world["lanes"].items()) {
        const std::string name = item["name"].text();
        if (layout.laneIndex(name) >= 0) item["name"].fail("names a lane twice");
        // This reference holds until the next emplace_back, which may move the vector's contents,
        // so it must not be kept beyond this turn of the loop.
        const ContentReader& lane = lanes.emplace_back(item.entry(quoted("lane", name)));
        layout.lanes.push_back({name, lane["speed"].number(kMinLaneSpeed, kMaxLaneSpeed), lane["points"].points(), {}});
    }
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        for (const ContentReader& next : lanes[i]["next"].items()) {
            const int index = layout.laneIndex(next.text());
            if (index < 0) next.fail("names no lane");
            layout.lanes[i].next.push_back(index);
        }
    }
    return layout;
}

// The search result is dereferenced unchecked: a layout filled by hand, not by read(), must hold a
// region of the type asked for.
const WorldLayout::Region& WorldLayout::region(Type type) const {
    return *std::find_if(regions.begin(), regions.end(), [type](const Region& r) { return r.type == type; });
}

WorldLayout::Area WorldLayout::land() const {
    // Starts inside out, so the first rectangle included replaces both corners. A region centred
    // on x = 100 with size.x = 60 then stretches the bounds to cover 70 to 130.
    Area bounds{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    auto include = [&bounds](glm::vec2 min, glm::vec2 max) {
        bounds.min = glm::min(bounds.min, min);
        bounds.max = glm::max(bounds.max, max);
    };
    for (const Area& area : countryside) include(area.min, area.max);
    for (const Region& region : regions) {
        const glm::vec2 middle(region.center.x, region.center.z);
        include(middle - 0.5f * region.size, middle + 0.5f * region.size);
    }
    return bounds;
}

int WorldLayout::laneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i].name == name) return static_cast<int>(i);
    return -1;
}

// A type absent from the table gives an empty name, not a failure.
std::string WorldLayout::nameOf(Type type) {
    for (const auto& [name, value] : types())
        if (value == type) return name;
    return "";
}
