#pragma once
// The open world "Freeroam": four regions, the streaming volumes between them, spawn points.
#include "engine/core/Scene.h"

class WorldSceneBuilder {
public:
    static void build(engine::Scene& scene);
};
