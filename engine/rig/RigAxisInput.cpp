/*
 * Answers an axis query from the provider if one is set, otherwise from the running engine.
 */
#include "engine/rig/RigAxisInput.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace engine {

float RigAxisInput::axis(const std::string& axisName) const {
    if (provider_) return provider_(axisName);
    return Engine::current().input().getAxis(axisName);
}

} // namespace engine
