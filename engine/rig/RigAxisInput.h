#pragma once
// Where the camera rig reads its input axes: the engine's input unless a provider is set, whose
// answers then replace the input axes for every rig camera. The service registry keeps the one
// in use.
#include <functional>
#include <string>

namespace engine {

class RigAxisInput {
public:
    using Provider = std::function<float(const std::string& axisName)>;

    // An empty provider hands the axes back to the engine's input.
    void setProvider(Provider provider) { provider_ = std::move(provider); }
    bool hasProvider() const { return static_cast<bool>(provider_); }
    float axis(const std::string& axisName) const;

private:
    Provider provider_;
};

} // namespace engine
