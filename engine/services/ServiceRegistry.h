#pragma once
// Everything the running game reaches that belongs to no scene: the preference store, the quality
// level, screen capture, the camera rig's axis provider, the synthesized clips, the testers'
// options, and the outside services (social platform, ads, analytics, attribution, opening an
// address). The application owns one and tests make their own: like Engine, the newest one is
// current and the one before it comes back when it goes, so they nest.
//
// The store and the outside services are installed; asking for one that is not fails loudly
// (MissingService, naming it) rather than making a stand-in. The rest is made with the registry.
#include "engine/audio/ClipLibrary.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/rig/RigAxisInput.h"
#include "engine/services/DeveloperOptions.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class AdsService;
class AnalyticsService;
class AttributionService;
class PreferenceStore;
class SocialPlatform;
class UrlOpener;

class ServiceRegistry {
public:
    ServiceRegistry();
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Fails loudly when there is none.
    static ServiceRegistry& current();
    static bool exists();

    // Each replaces what was installed before; nullptr leaves none.
    void install(std::unique_ptr<PreferenceStore> store);
    void install(std::unique_ptr<SocialPlatform> social);
    void install(std::unique_ptr<AdsService> ads);
    void install(std::unique_ptr<AnalyticsService> analytics);
    void install(std::unique_ptr<AttributionService> attribution);
    void install(std::unique_ptr<UrlOpener> urlOpener);
    // The local desktop back-ends of all the outside services; given a data folder, analytics and
    // attribution also write their journal there.
    void installLocalServices(const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

    PreferenceStore& preferences();
    PreferenceStore* findPreferences() { return preferences_.get(); } // nullptr when none is installed
    SocialPlatform& social();
    AdsService& ads();
    AnalyticsService& analytics();
    AttributionService& attribution();
    UrlOpener& urlOpener();

    QualitySettings& quality() { return quality_; }
    ScreenCapture& screenCapture() { return screenCapture_; }
    RigAxisInput& rigAxes() { return rigAxes_; }
    ClipLibrary& clips() { return clips_; }
    DeveloperOptions& developer() { return developer_; }

private:
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<SocialPlatform> social_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<UrlOpener> urlOpener_;
    QualitySettings quality_;
    ScreenCapture screenCapture_;
    RigAxisInput rigAxes_;
    ClipLibrary clips_;
    DeveloperOptions developer_;
    ServiceRegistry* previous_;
};

} // namespace engine
