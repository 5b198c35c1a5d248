#pragma once
// The open world "Freeroam": the four regions under the ComponentsLoader, the land and the roads
// between them with the streaming gates, the region zones, the spawn points and the traffic.
#include "engine/core/Scene.h"

class WorldSceneBuilder {
public:
    static void build(engine::Scene& scene);
};
