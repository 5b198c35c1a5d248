#pragma once
// The launch scene: connects the social platform, marks the launch and moves on to the garage.
#include "engine/core/Scene.h"

class LaunchSceneBuilder {
public:
    static void build(engine::Scene& scene);
};
