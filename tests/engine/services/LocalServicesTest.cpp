// The desktop back-ends of the outside services, as the game meets them through the registry.
#include "engine/core/Log.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/UrlOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

class LocalServices : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = Log::setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        Log::setQuiet(true);
        services.installLocalServices();
    }
    void TearDown() override {
        Log::setQuiet(false);
        Log::setSink(std::move(previousSink_));
    }

    ServiceRegistry services;
    std::vector<std::string> logLines;

private:
    Log::Sink previousSink_;
};

} // namespace

TEST_F(LocalServices, AdsHaveNoVideoReadySoAShowFailsAtOnceAndPaysNothing) {
    std::vector<std::string> heard;
    AdsService::Events events;
    events.opened = [&] { heard.push_back("opened"); };
    events.started = [&] { heard.push_back("started"); };
    events.rewarded = [&](const std::string& placement) { heard.push_back("rewarded " + placement); };
    events.showFailed = [&](const std::string& error) { heard.push_back("failed: " + error); };
    AdsService& ads = services.ads();
    ads.init("85460dcd");
    ads.setEvents(events);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    logLines.clear();
    ads.showRewardedVideo("Double_REWARD");
    EXPECT_EQ(heard, std::vector<std::string>{"failed: no video ready"});
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Double_REWARD"), std::string::npos) << logLines[0];

    ads.setEvents({}); // nobody listening: still no fault
    ads.showRewardedVideo("GetFreeCoins_REWARD");
}

TEST_F(LocalServices, AnalyticsLogsEachProgressionEventAsOneJsonLine) {
    AnalyticsService& analytics = services.analytics();
    analytics.initialize();
    analytics.initialize(); // asked again by the next scene: harmless
    EXPECT_EQ(logLines, std::vector<std::string>{"analytics (local): initialised"});
    logLines.clear();
    analytics.progressionEvent(AnalyticsService::Status::Start, {"GAME_JOINS"}, 1);
    analytics.progressionEvent(AnalyticsService::Status::Complete, {"GAME_MATCHES", "DriftX", "2"}, 3);
    analytics.progressionEvent(AnalyticsService::Status::Fail, {"GAME_MATCHES", "Time\"Trial", "1"}, 4);
    EXPECT_EQ(logLines,
              (std::vector<std::string>{
                  R"(analytics (local): {"status":"start","names":["GAME_JOINS"],"score":1})",
                  R"(analytics (local): {"status":"complete","names":["GAME_MATCHES","DriftX","2"],"score":3})",
                  R"(analytics (local): {"status":"fail","names":["GAME_MATCHES","Time\"Trial","1"],"score":4})",
              }));
}

TEST_F(LocalServices, AttributionLogsTheConnectButNotTheKey) {
    services.attribution().connect("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(logLines, std::vector<std::string>{"attribution (local): connect"});
}

TEST_F(LocalServices, OpeningAnAddressOnlyLogsItAndNeverRunsIt) {
    TempFolder folder("motoroam-url");
    const std::filesystem::path witness = folder.path() / "ran";
    const std::string hostile = "https://example.com/?id=1\"; touch " + witness.string() + "; echo \"$(touch " +
                                witness.string() + ")`touch " + witness.string() + "`";
    services.urlOpener().open(hostile);
    services.urlOpener().open("https://example.com/\nmotoroam: forged line");
    EXPECT_FALSE(std::filesystem::exists(witness));
    EXPECT_EQ(logLines, (std::vector<std::string>{"open address (local): " + hostile,
                                                  "open address (local): https://example.com/?motoroam: forged line"}));
}
