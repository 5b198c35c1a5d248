/*
 * Holds the services a running game reaches, each owned through a unique_ptr, and keeps track of
 * the current registry. Making a registry puts it on top of the one before, and destroying it
 * brings that one back. Services are installed first and asked for later; an accessor raises
 * MissingService when its slot is empty.
 */
#include "engine/services/ServiceRegistry.h"

#include "engine/core/MissingService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalSocialPlatform.h"
#include "engine/services/LocalUrlOpener.h"

namespace engine {

namespace {

ServiceRegistry* currentRegistry = nullptr;

// The shared check behind the accessors. The name goes into the error text, so a missing ads
// service reads "no ads service is installed in the service registry".
template <class Service> Service& installed(const std::unique_ptr<Service>& service, const char* name) {
    if (!service) MissingService::raise(std::string("no ") + name + " is installed in the service registry");
    return *service;
}

} // namespace

ServiceRegistry::ServiceRegistry() : previous_(currentRegistry) { currentRegistry = this; }

// Registries must go in the reverse order of their making, since each one restores the pointer it
// saw when it was made.
ServiceRegistry::~ServiceRegistry() { currentRegistry = previous_; }

ServiceRegistry& ServiceRegistry::current() {
    if (!currentRegistry) MissingService::raise("no service registry: the application or the test makes one");
    return *currentRegistry;
}

bool ServiceRegistry::exists() { return currentRegistry != nullptr; }

// Replacing a service destroys the old one, so references obtained earlier from preferences() and
// the other accessors must not be kept across an install.
void ServiceRegistry::install(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }
void ServiceRegistry::install(std::unique_ptr<SocialPlatform> social) { social_ = std::move(social); }
void ServiceRegistry::install(std::unique_ptr<AdsService> ads) { ads_ = std::move(ads); }
void ServiceRegistry::install(std::unique_ptr<AnalyticsService> analytics) { analytics_ = std::move(analytics); }
void ServiceRegistry::install(std::unique_ptr<AttributionService> attribution) {
    attribution_ = std::move(attribution);
}
void ServiceRegistry::install(std::unique_ptr<UrlOpener> urlOpener) { urlOpener_ = std::move(urlOpener); }

void ServiceRegistry::installLocalServices(const std::optional<std::filesystem::path>& dataFolder) {
    std::shared_ptr<EventJournal> journal;
    // One journal is shared by analytics and attribution, so their lines land in the same file.
    // Without a folder it stays null and both only log. The preference store is not part of this
    // set and has to be installed separately.
    if (dataFolder) journal = std::make_shared<EventJournal>(*dataFolder / LocalAnalyticsService::kJournalFile);
    install(std::make_unique<LocalSocialPlatform>());
    install(std::make_unique<LocalAdsService>());
    install(std::make_unique<LocalAnalyticsService>(journal));
    install(std::make_unique<LocalAttributionService>(journal));
    install(std::make_unique<LocalUrlOpener>());
}

PreferenceStore& ServiceRegistry::preferences() { return installed(preferences_, "preference store"); }
SocialPlatform& ServiceRegistry::social() { return installed(social_, "social platform"); }
AdsService& ServiceRegistry::ads() { return installed(ads_, "ads service"); }
AnalyticsService& ServiceRegistry::analytics() { return installed(analytics_, "analytics service"); }
AttributionService& ServiceRegistry::attribution() { return installed(attribution_, "attribution service"); }
UrlOpener& ServiceRegistry::urlOpener() { return installed(urlOpener_, "address opener"); }

} // namespace engine
