// The desktop back-ends of the outside services, as the game meets them through the registry.
#include "engine/core/Log.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/EventJournal.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/UrlOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list, so
// a missing journal shows up as a failed comparison and not as an exception.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Installs the local back-ends without a data folder and collects what they log in `logLines`.
// Tests that need the journal build a second registry with a folder; its log lines arrive in the
// same list, since the sink is shared.
class LocalServices : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink goes in before the services, so anything they log while being installed is
        // caught too. It captures `this`, so TearDown must put the old one back before the fixture
        // is destroyed.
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

TEST_F(LocalServices, AdsWithNoVideoReadyFailAShowAtOnceAndPayNothing) {
    std::vector<std::string> heard;
    AdsService::Events events;
    events.opened = [&] { heard.push_back("opened"); };
    events.started = [&] { heard.push_back("started"); };
    events.rewarded = [&](const std::string& placement) { heard.push_back("rewarded " + placement); };
    events.showFailed = [&](const std::string& error) { heard.push_back("failed: " + error); };
    AdsService& ads = services.ads();
    ads.init("85460dcd");
    ads.setEvents(events);
    // The registry hands out the general interface, and the answer can be set only on the local
    // class. The cast throws if another back-end is installed, which fails the test at this point.
    dynamic_cast<LocalAdsService&>(ads).setAnswer(LocalAdsService::Answer::None);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    // Leaves only the lines of the show to be counted below.
    logLines.clear();
    ads.showRewardedVideo("Double_REWARD");
    // No clock is advanced between the show and this check, so the failure has to arrive during
    // the call itself.
    EXPECT_EQ(heard, std::vector<std::string>{"failed: no video ready"});
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Double_REWARD"), std::string::npos) << logLines[0];

    ads.setEvents({}); // nobody listening: still no fault
    // There is nothing to compare afterwards: the test passes if the call returns with all
    // callbacks unset.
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
    // The quotation mark inside the name has to come out as \" for the line to stay valid JSON.
    // The expected text is a raw string, so its backslash is a real character of the output.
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
    // Comparing the whole list is what keeps the key out: an extra line, or any part of the key in
    // this one, would make it differ.
    EXPECT_EQ(logLines, std::vector<std::string>{"attribution (local): connect"});
}

TEST_F(LocalServices, OpeningAnAddressOnlyLogsItAndNeverRunsIt) {
    TempFolder folder("motoroam-url");
    // This file appears if a shell runs any of the commands written into the address below.
    const std::filesystem::path witness = folder.path() / "ran";
    // The address first ends a quoted argument, then carries the same command in three forms:
    // after a semicolon, inside $( ) and inside backquotes. Whichever way a shell took it, the
    // witness file would be made.
    const std::string hostile = "https://example.com/?id=1\"; touch " + witness.string() + "; echo \"$(touch " +
                                witness.string() + ")`touch " + witness.string() + "`";
    services.urlOpener().open(hostile);
    services.urlOpener().open("https://example.com/\nmotoroam: forged line");
    EXPECT_FALSE(std::filesystem::exists(witness));
    // The first address is logged unchanged. In the second the line break becomes a question mark,
    // so one address stays one log line and cannot pass for two.
    EXPECT_EQ(logLines, (std::vector<std::string>{"open address (local): " + hostile,
                                                  "open address (local): https://example.com/?motoroam: forged line"}));
}

TEST_F(LocalServices, GivenADataFolderAnalyticsAndAttributionWriteOneJsonObjectALineToTheJournal) {
    TempFolder folder("motoroam-journal");
    const std::filesystem::path data = folder.path() / "not yet made"; // the store makes it later
    // A registry of its own, because the one in the fixture was installed without a folder.
    ServiceRegistry withFolder;
    withFolder.installLocalServices(data);
    withFolder.attribution().connect("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    withFolder.analytics().initialize();
    withFolder.analytics().progressionEvent(AnalyticsService::Status::Start, {"GAME_JOINS"}, 1);
    withFolder.analytics().progressionEvent(AnalyticsService::Status::Complete, {"GAME_MATCHES", "DriftX", "2"}, 3);
    // The byte 0xff is not valid UTF-8, and the JSON library's dump throws on such text by
    // default. The journal has to keep the event all the same, with the replacement character (EF
    // BF BD) in its place.
    withFolder.analytics().progressionEvent(AnalyticsService::Status::Fail, {"GAME_MATCHES", "Time\xff", "1"}, 4);
    // Both services append to the same file, in the order of the calls. initialize() adds no line,
    // and the key given to connect() is not recorded.
    EXPECT_EQ(linesOf(data / LocalAnalyticsService::kJournalFile),
              (std::vector<std::string>{
                  R"({"attribution":"connect"})",
                  R"({"status":"start","names":["GAME_JOINS"],"score":1})",
                  R"({"status":"complete","names":["GAME_MATCHES","DriftX","2"],"score":3})",
                  "{\"status\":\"fail\",\"names\":[\"GAME_MATCHES\",\"Time\xEF\xBF\xBD\",\"1\"],\"score\":4}",
              }));
}

TEST_F(LocalServices, TheJournalRollsOverPastItsLimitKeepingOnePreviousFile) {
    TempFolder folder("motoroam-journal");
    const nlohmann::ordered_json event{{"status", "start"}, {"names", {"GAME_JOINS"}}, {"score", 1}};
    // The extra byte is the line end that is written after each object.
    const std::uintmax_t lineBytes = event.dump().size() + 1;
    // The limit is two lines. Two appends fill the file exactly and it stays; the third would pass
    // the limit, so the two lines move to the previous file and the new one starts with a single
    // line.
    EventJournal journal(folder.path() / "analytics.jsonl", 2 * lineBytes);
    for (int i = 0; i < 2; ++i) journal.append(event); // exactly the limit: no roll-over yet
    EXPECT_EQ(std::filesystem::file_size(journal.file()), 2 * lineBytes);
    EXPECT_FALSE(std::filesystem::exists(journal.previousFile()));
    journal.append(event);
    EXPECT_EQ(linesOf(journal.file()).size(), 1u);
    EXPECT_EQ(linesOf(journal.previousFile()).size(), 2u);
    // The first of these brings the file back to two lines, the second rolls it over again. The
    // counts are then 1 and 2 as before, where adding to the previous file would have given 4.
    for (int i = 0; i < 2; ++i) journal.append(event); // the second roll-over replaces the previous file
    EXPECT_EQ(linesOf(journal.file()).size(), 1u);
    EXPECT_EQ(linesOf(journal.previousFile()).size(), 2u);
    // Each of the two files may hold at most the limit of two lines, which bounds the journal at
    // four lines on disk however many events are sent.
    EXPECT_LE(std::filesystem::file_size(journal.file()) + std::filesystem::file_size(journal.previousFile()),
              4 * lineBytes);
}

TEST_F(LocalServices, AJournalThatCannotBeWrittenSaysSoOnceAndTheEventsStillReachTheLog) {
    TempFolder folder("motoroam-journal");
    const std::filesystem::path blocker = folder.path() / "data";
    // A plain file at this path keeps a folder from being made there, with no need to change
    // permissions. The temporary stream closes at the end of the statement, so the file is in
    // place before the services are installed.
    std::ofstream(blocker) << "a file where the data folder should be";
    ServiceRegistry withFolder;
    withFolder.installLocalServices(blocker);
    // Drops anything logged during the installation, so the count below covers the three events
    // alone.
    logLines.clear();
    for (int i = 0; i < 3; ++i)
        withFolder.analytics().progressionEvent(AnalyticsService::Status::Start, {"GAME_JOINS"}, i);
    const auto warnings = std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("event journal: cannot write") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(logLines.size(), 4u); // three events and the one warning

    std::filesystem::remove(blocker); // writable again: the next event is kept
    withFolder.analytics().progressionEvent(AnalyticsService::Status::Fail, {"GAME_JOINS"}, 9);
    // Only the event with score 9 is in the file: the three that could not be written earlier are
    // not held back and added later. The path that was a file has become the data folder.
    EXPECT_EQ(linesOf(blocker / LocalAnalyticsService::kJournalFile),
              std::vector<std::string>{R"({"status":"fail","names":["GAME_JOINS"],"score":9})"});
}
