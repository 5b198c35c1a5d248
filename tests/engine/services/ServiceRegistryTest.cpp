/*
 * Checks how registries stack, how a request for a service that is not installed fails, and how
 * the frame loop finds the store to flush. A registry becomes current when it is constructed and
 * gives way when it is destroyed, so the scopes and the order of declarations are part of each
 * test. The first test starts by asserting that no registry is alive, so one left over from
 * elsewhere would fail it.
 */
#include "engine/services/ServiceRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/SocialPlatform.h"
#include "engine/services/UrlOpener.h"
#include "support/MissingServiceCheck.h"
#include "support/TempFolder.h"

#include <functional>

using namespace engine;

TEST(ServiceRegistry, TheNewestIsCurrentWithStateOfItsOwnAndTheOneBeforeComesBackWhenItGoes) {
    ASSERT_FALSE(ServiceRegistry::exists());
    {
        ServiceRegistry outer;
        EXPECT_EQ(&ServiceRegistry::current(), &outer);
        outer.quality().setQualityLevel(2);
        outer.developer() = {true, glm::vec4(1, 2, 3, 90)};
        outer.rigAxes().setProvider([](const std::string&) { return 1.0f; });
        {
            // The inner registry has to start from defaults and not from a copy: the level,
            // developer settings and axis provider set on the outer one must not show through.
            ServiceRegistry inner;
            EXPECT_EQ(&ServiceRegistry::current(), &inner);
            EXPECT_EQ(inner.quality().qualityLevel(), QualitySettings::kDefaultLevel);
            EXPECT_FALSE(inner.developer().testersKeys);
            EXPECT_FALSE(inner.developer().spawn);
            EXPECT_FALSE(inner.rigAxes().hasProvider());
        }
        // The inner registry has gone with its scope, and what was set on the outer one before it
        // was covered is unchanged.
        EXPECT_EQ(&ServiceRegistry::current(), &outer);
        EXPECT_EQ(outer.quality().qualityLevel(), 2);
        EXPECT_TRUE(outer.developer().testersKeys);
        EXPECT_TRUE(outer.rigAxes().hasProvider());
    }
    EXPECT_FALSE(ServiceRegistry::exists());
}

TEST(ServiceRegistry, WhatNobodyInstalledFailsLoudlyNamingIt) {
    // This must stand before the declaration below, after which there would be a current registry
    // and the request would succeed.
    EXPECT_MISSING_SERVICE(ServiceRegistry::current(), "no service registry");

    ServiceRegistry services;
    struct Case {
        const char* name;
        std::function<void(ServiceRegistry&)> ask;
    };
    const Case cases[] = {
        {"no preference store", [](ServiceRegistry& s) { s.preferences(); }},
        {"no social platform", [](ServiceRegistry& s) { s.social(); }},
        {"no ads service", [](ServiceRegistry& s) { s.ads(); }},
        {"no analytics service", [](ServiceRegistry& s) { s.analytics(); }},
        {"no attribution service", [](ServiceRegistry& s) { s.attribution(); }},
        {"no address opener", [](ServiceRegistry& s) { s.urlOpener(); }},
    };
    for (const Case& c : cases) EXPECT_MISSING_SERVICE(c.ask(services), c.name);
    // The lookup that may come back empty: it returns null where preferences() fails.
    EXPECT_EQ(services.findPreferences(), nullptr);

    services.installLocalServices();
    for (const Case& c : cases) {
        if (std::string(c.name) == "no preference store") continue; // a store is no outside service
        EXPECT_NO_THROW(c.ask(services)) << c.name;
    }
    // Installing an empty pointer takes the service out again, and the next request fails as if
    // none had ever been installed.
    services.install(std::unique_ptr<AdsService>());
    EXPECT_MISSING_SERVICE(services.ads(), "no ads service");
}

TEST(ServiceRegistry, TheFrameLoopFlushesTheCurrentRegistrysStore) {
    TempFolder folder("motoroam-services");
    {
        // The scope ends this engine before a registry exists, so its frame runs with no current
        // registry at all.
        Engine withoutServices;
        withoutServices.frame(0.02f); // nothing to flush, nothing to fail
    }
    ServiceRegistry services;
    services.install(std::make_unique<PreferenceStore>(folder.path()));
    Engine engine;
    services.preferences().setInt("GAME_JOINS", 3);
    engine.frame(0.02f);
    EXPECT_FALSE(services.preferences().hasPendingChanges());
    // A second store opened on the same folder sees only what is on disk, so the value proves that
    // the frame wrote the change and did not merely clear the pending mark.
    EXPECT_EQ(PreferenceStore(folder.path()).getInt("GAME_JOINS"), 3);
}
