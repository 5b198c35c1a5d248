#pragma once
// Derives the road network of the open world from the content the world is built from: the roads
// between the regions, the city's street grid and its exits, each region's own roads, the
// off-road tracks as they are smoothed for the ground, and the paved pads where roads end.
#include "game/map/RoadNetwork.h"
#include "game/world/WorldLayout.h"

class RoadNetworkReader {
public:
    static constexpr float kTrackStep = 4.0f; // metres between the points of a smoothed track

    static RoadNetwork read(const WorldLayout& layout);

private:
    static void addRegion(RoadNetwork& network, const WorldLayout::Region& region);
};
