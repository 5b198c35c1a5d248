/*
 * Turns the world's layout and its regions' content into one road network in world coordinates.
 * Roads between regions go in first, then each region's streets, roads and tracks, moved by the
 * region's centre, and last its pads. Nothing links the sources explicitly: they connect where
 * their points weld or where a pad reaches them.
 */
#include "game/map/RoadNetworkReader.h"

#include "game/world/CityBuilder.h"
#include "game/world/RoadBuilder.h"

#include <algorithm>

namespace {

glm::vec2 flat(const glm::vec3& point) { return {point.x, point.z}; }

// Drops the height and moves the points by the offset, which takes region coordinates to world
// ones.
std::vector<glm::vec2> flat(const std::vector<glm::vec3>& points, glm::vec2 offset) {
    std::vector<glm::vec2> line;
    for (const glm::vec3& point : points) line.push_back(flat(point) + offset);
    return line;
}

std::vector<float> numbers(const engine::ContentReader& list) {
    std::vector<float> values;
    for (const engine::ContentReader& item : list.items()) values.push_back(item.number());
    return values;
}

// The exits and grid lines are local to the region, so the streets are worked out around the
// origin and moved afterwards. The half extent comes from the shorter side: a region of 300 by 200
// gives 100.
void addStreets(RoadNetwork& network, const engine::ContentReader& streets, const WorldLayout::Region& region) {
    std::vector<glm::vec2> exits;
    for (const engine::ContentReader& exit : streets["exits"].items()) exits.push_back(exit.vec2());
    const float half = 0.5f * std::min(region.size.x, region.size.y);
    const glm::vec2 offset = flat(region.center);
    for (const auto& [a, b] : CityBuilder::streets(numbers(streets["x"]), numbers(streets["z"]), exits, half))
        network.addLine({a + offset, b + offset});
}

void addTracks(RoadNetwork& network, const engine::ContentReader& tracks, glm::vec2 offset) {
    for (const engine::ContentReader& track : tracks.items()) {
        std::vector<glm::vec3> controls;
        // The controls are ground pairs; the second number becomes z, and the height is zero
        // because flat() discards it again.
        for (const engine::ContentReader& p : track["controls"].items())
            controls.push_back({p.vec2().x, 0.0f, p.vec2().y});
        // The step is well above the weld distance, so points spaced by it stay separate nodes
        // instead of merging along the track.
        network.addLine(
            flat(RoadBuilder::smooth(controls, track["closed"].boolean(), RoadNetworkReader::kTrackStep), offset));
    }
}

} // namespace

RoadNetwork RoadNetworkReader::read(const WorldLayout& layout) {
    RoadNetwork network;
    // These points are in world coordinates already, hence the zero offset.
    for (const WorldLayout::Road& road : layout.roads) network.addLine(flat(road.points, glm::vec2(0.0f)));
    for (const WorldLayout::Region& region : layout.regions) addRegion(network, region);
    return network;
}

// A region may lack any of these sections; a missing one adds nothing.
void RoadNetworkReader::addRegion(RoadNetwork& network, const WorldLayout::Region& region) {
    const engine::ContentReader content = region.content();
    const glm::vec2 offset = flat(region.center);
    if (content.has("streets")) addStreets(network, content["streets"], region);
    if (content.has("roads"))
        for (const RoadBuilder::Road& road : RoadBuilder::read(content["roads"]))
            network.addLine(flat(road.points, offset));
    if (content.has("tracks")) addTracks(network, content["tracks"], offset);
    // Pads last: they join whatever reaches them.
    if (content.has("pads"))
        for (const engine::ContentReader& pad : content["pads"].items())
            network.addPad(flat(pad["at"].vec3()) + offset, pad["radius"].number());
    if (content.has("trailhead")) {
        const engine::ContentReader trailhead = content["trailhead"];
        // The trailhead is joined like a pad, but its position is already a ground pair. Coming
        // last, it can also join the middle of a pad within its radius.
        network.addPad(trailhead["at"].vec2() + offset, trailhead["radius"].number());
    }
}
