#include "engine/rig/RigAxisInput.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
RigAxisInput::Provider& provider() {
    static RigAxisInput::Provider installed;
    return installed;
}
} // namespace

void RigAxisInput::installProvider(Provider newProvider) { provider() = std::move(newProvider); }
bool RigAxisInput::hasProvider() { return static_cast<bool>(provider()); }

float RigAxisInput::axis(const std::string& axisName) {
    if (provider()) return provider()(axisName);
    return Engine::current().input().getAxis(axisName);
}

} // namespace engine
