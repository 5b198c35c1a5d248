#pragma once
// Where the camera rig reads its input axes: the engine's input unless a provider is installed,
// whose answers then replace the input axes for every rig camera.
#include <functional>
#include <string>

namespace engine {

class RigAxisInput {
public:
    using Provider = std::function<float(const std::string& axisName)>;

    static void installProvider(Provider provider);
    static bool hasProvider();
    static float axis(const std::string& axisName);
};

} // namespace engine
