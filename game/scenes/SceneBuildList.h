#pragma once
// The scenes of the game in build order: 0 the launch scene, 1 "MainGarage", 2 "Freeroam", and
// after them the test track used by scenario tests and bike tuning.
#include "engine/core/SceneManager.h"

#include <vector>

class SceneBuildList {
public:
    static std::vector<engine::SceneDefinition> create();
};
