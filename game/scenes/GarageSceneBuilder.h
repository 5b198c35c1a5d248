#pragma once
// The garage "MainGarage".
#include "engine/core/Scene.h"

class GarageSceneBuilder {
public:
    static void build(engine::Scene& scene);
};
