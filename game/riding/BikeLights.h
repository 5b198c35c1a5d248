#pragma once
// Brake and front lights of a motorcycle.
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Light;
}

struct BikeLights {
    std::vector<engine::Handle<engine::Light>> brakeLights;
    std::vector<engine::Handle<engine::Light>> frontLights;
};
