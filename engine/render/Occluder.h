#pragma once
// Solid boxes that hide what stands behind them (a city's buildings): a perspective camera skips
// the renderers they cover from its view. Each box must be drawn as solid as it is listed.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Occluder : public Component {
public:
    std::vector<Bounds> boxes; // in the object's own frame

    ~Occluder() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
