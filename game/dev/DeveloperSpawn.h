#pragma once
// Puts the ridden bike where a tester asked it to start (the --spawn option, kept in the service
// registry's developer options), when the world or the test track begins.
#include "engine/core/Transform.h"

class DeveloperSpawn {
public:
    // Puts the bike there, facing the yaw (0 along +Z), when a spawn was asked for.
    static void apply(engine::Transform& bike);
};
