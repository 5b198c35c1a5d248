#pragma once
// Puts the maps into the world scene: the route guide over the world's road network, the overlay
// on the ride HUD's minimap, and the full-screen map, from content/ui/map.json.
#include "engine/core/Scene.h"

struct WorldLayout;

class MapBuilder {
public:
    // After the ride HUD is built: the overlay goes into its minimap frame.
    static void build(engine::Scene& scene, const WorldLayout& world);
};
