#pragma once
// A service registry filled as the game fills its own: the local back-ends of the outside
// services and a real preference store in `folder`, where screen captures land too. It is current
// from here until it goes.
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"

#include <filesystem>
#include <memory>

namespace testsupport {

inline std::unique_ptr<engine::ServiceRegistry> gameServices(const std::filesystem::path& folder) {
    auto services = std::make_unique<engine::ServiceRegistry>();
    services->installLocalServices(folder);
    services->install(std::make_unique<engine::PreferenceStore>(folder));
    services->screenCapture().setFolder(folder);
    return services;
}

} // namespace testsupport
