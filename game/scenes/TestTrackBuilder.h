#pragma once
// The test track for ride scenarios and bike tuning: flat street from x = -200 to 200 and z = -100
// to 800, a wall across it at z = 600, a 1 m platform at x = 100 from z = 100 to 200, and a 2 m ramp
// at x = -100 between z = 100 and 110. Bike 0 starts at the origin facing +Z.
#include "engine/core/Scene.h"

class TestTrackBuilder {
public:
    static void build(engine::Scene& scene);
};
