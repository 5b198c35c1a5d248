// The store's faults as testers met them, replayed through the real binary: a folder without hard
// links, a misspelt field, two instances on one folder, a huge store file, records too deep or too
// wide for the report. Progress must survive each, with one clear line where something is wrong.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int moneyGift = 10000; // what the M key gives in a ride

// Most tests make a store with one or more rides, spoil it or its surroundings, and ride again.
// Each ride adds one gift, so the dollars tell which copy was loaded: after two rides the store
// holds 20000 and its backup 10000.
class StoreReplay : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-replay");
        // Only the path is set here; the first ride finds no data folder yet.
        data = temp->path() / "data";
        std::ofstream(temp->path() / "money.txt") << "0.5 key M down\n0.6 key M up\n";
    }

    // A short ride in which the money key is pressed once.
    GameRun rideWithMoney(const std::string& environment = "") const {
        // The key is pressed at 0.5 and released at 0.6, well inside the 60 frames. A shorter ride
        // could end before the gift is given.
        return runGame("--headless --dev --data-dir " + data.string() + " --scene Freeroam --frames 60 --input " +
                           (temp->path() / "money.txt").string() + " --report -",
                       environment);
    }

    static std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
        std::vector<std::string> found;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    static nlohmann::json storeFile(const fs::path& path) { return nlohmann::json::parse(readText(path)); }

    static int dollarsIn(const fs::path& storePath) {
        // The record is JSON text held in a string of the store's JSON, so it takes two parses to
        // reach a field.
        return nlohmann::json::parse(storeFile(storePath)["Saves"].get<std::string>())["currency_dollars"];
    }

    static int reportedDollars(const GameRun& run) {
        // What the game held at its end, which can differ from what dollarsIn() finds on disk when
        // the run was not allowed to save.
        return nlohmann::json::parse(run.out)["saves"]["currency_dollars"];
    }

    std::unique_ptr<TempFolder> temp;
    fs::path data;
};

TEST_F(StoreReplay, AFolderWithoutHardLinksSavesEveryRunAndKeepsABackup) {
    const fs::path shim = temp->path() / "no-hard-links.so";
    // The library is built when the test runs, so the machine needs a C compiler under the name
    // cc.
    const std::string compile = "cc -shared -fPIC -o " + shim.string() + " " + MOTOROAM_TESTS_DIR "/app/NoHardLinks.c";
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    // A sanitizer build wants its own library first; the stand-in does not touch memory.
    const std::string environment =
        "LD_PRELOAD=" + shim.string() + " ASAN_OPTIONS=verify_asan_link_order=0:${ASAN_OPTIONS:-} ";
    // A single run would not show a save failing over an existing file or a backup left behind.
    // After three, the totals must be 30000 in the store and 20000 in the backup.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const GameRun ride = rideWithMoney(environment);
        ASSERT_EQ(ride.status, 0) << ride.err;
        // The money alone could be right while the store complained, so the error output must not
        // mention it either.
        EXPECT_TRUE(linesWith(ride.err, "preferences").empty()) << ride.err;
        EXPECT_EQ(reportedDollars(ride), run * moneyGift);
    }
    EXPECT_EQ(dollarsIn(data / "prefs.json"), 3 * moneyGift);
    EXPECT_EQ(dollarsIn(data / "prefs.json.bak"), 2 * moneyGift);
}

TEST_F(StoreReplay, AMisspeltFieldIsSaidOnceAndTheRecordComesFromTheLastGoodCopy) {
    for (int run = 0; run < 2; ++run) ASSERT_EQ(rideWithMoney().status, 0);
    std::string file = readText(data / "prefs.json");
    const std::string field = "currency_dollars";
    // The new name is as long as the old one and the file stays valid JSON, so only the record
    // inside is wrong, not the store around it.
    file.replace(file.find(field), field.size(), "currency_dollarz");
    std::ofstream(data / "prefs.json") << file;
    // Kept as the exact text, to be compared with what the game puts aside.
    const std::string misspelt = storeFile(data / "prefs.json")["Saves"];

    const GameRun ride = rideWithMoney();
    ASSERT_EQ(ride.status, 0) << ride.err;
    EXPECT_EQ(linesWith(ride.err, "damaged").size(), 1u) << ride.err;
    // The backup is one save older: it has the first gift, and this ride adds one.
    EXPECT_EQ(reportedDollars(ride), 2 * moneyGift);
    // The rejected record is kept word for word under a key of its own, next to the good one.
    EXPECT_EQ(storeFile(data / "prefs.json")["Saves.damaged"], misspelt);

    // Later rides say nothing more, and the damaged text stays, however often the backup turns over.
    for (int run = 0; run < 2; ++run) {
        const GameRun later = rideWithMoney();
        EXPECT_TRUE(linesWith(later.err, "damaged").empty()) << later.err;
    }
    // 20000 after the ride that recovered, and one gift from each of the two later rides.
    EXPECT_EQ(dollarsIn(data / "prefs.json"), 4 * moneyGift);
    EXPECT_EQ(storeFile(data / "prefs.json")["Saves.damaged"], misspelt);
}

TEST_F(StoreReplay, ASecondInstanceOnTheFolderSaysSoAndNeverWrites) {
    const fs::path firstErr = temp->path() / "first.err";
    // The frame count is far too high to be reached during the test, so the first instance still
    // has the folder when the second starts.
    BackgroundGame first("--headless --dev --data-dir " + data.string() +
                             " --scene Freeroam --frames 1000000000 --input " + (temp->path() / "money.txt").string(),
                         firstErr);
    // Until the first one has saved its gift.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Polls the file instead of waiting a fixed time, as a slow machine may need long to get to
    // the first save. After two minutes the loop gives up, and the assertion below fails with the
    // first instance's error output.
    while (std::chrono::steady_clock::now() < giveUp) {
        if (readText(data / "prefs.json").find(std::to_string(moneyGift)) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(dollarsIn(data / "prefs.json"), moneyGift) << readText(firstErr);
    const std::string savedByFirst = readText(data / "prefs.json");
    const std::string journalOfFirst = readText(data / "analytics.jsonl");

    const GameRun second = rideWithMoney();
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(linesWith(second.err, "another instance").size(), 1u) << second.err;
    EXPECT_TRUE(linesWith(second.err, "error").empty()) << second.err;
    // It read what the first one saved, and wrote nothing of its own.
    EXPECT_EQ(reportedDollars(second), 2 * moneyGift);
    // Had the first one ended early, the second would have been alone on the folder and the checks
    // would prove nothing.
    EXPECT_TRUE(first.running());
    EXPECT_EQ(readText(data / "prefs.json"), savedByFirst);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. The exact list also catches temporary or lock files
    // left behind by the second instance.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(readText(data / "analytics.jsonl"), journalOfFirst);
}

TEST_F(StoreReplay, AHugeStoreFileIsSetAsideAndTheGameGoesOnFromTheBackup) {
    for (int run = 0; run < 2; ++run) ASSERT_EQ(rideWithMoney().status, 0);
    // 1536 times 2^20 bytes, which is 1.5 GiB. The first operand is given the wide type so that
    // the shift can't overflow an int.
    constexpr std::uintmax_t hugeBytes = std::uintmax_t{1536} << 20;
    fs::resize_file(data / "prefs.json", hugeBytes); // sparse: no room taken

    const GameRun ride = rideWithMoney();
    ASSERT_EQ(ride.status, 0) << ride.err;
    const auto lines = linesWith(ride.err, "preferences");
    ASSERT_EQ(lines.size(), 1u) << ride.err;
    EXPECT_NE(lines[0].find("larger than"), std::string::npos) << lines[0];
    // The backup's 10000 and this ride's gift; the second ride's gift was only in the file set
    // aside.
    EXPECT_EQ(reportedDollars(ride), 2 * moneyGift);
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("prefs.json.damaged-")) {
            ++setAside;
            // The unchanged size shows that the file was moved away whole, not cut or copied in
            // part.
            EXPECT_EQ(entry.file_size(), hugeBytes);
        }
    EXPECT_EQ(setAside, 1);
    EXPECT_EQ(dollarsIn(data / "prefs.json"), 2 * moneyGift);
}

TEST_F(StoreReplay, TheReportCopesWithRecordsTooDeepOrTooWide) {
    // Left open after a comma, so that each case can add its own fields and the closing brace. The
    // 5 dollars are the mark by which the record is recognised in the report.
    const std::string head = R"({"currency_dollars":5,"currency_gold":1,"bikeSaves":[],"questSaves":[],)"
                             R"("rewardCheckpointsSaves":[],)";
    // x0 is written apart because it takes no comma before it; the loop adds x1 to x199999.
    std::string wide = head + R"("x0":0)";
    for (int key = 1; key < 200000; ++key) wide += ",\"x" + std::to_string(key) + "\":" + std::to_string(key);
    nlohmann::json manyCounters = nlohmann::json::object();
    for (int key = 0; key < 200000; ++key) manyCounters["GAME_MATCHESDriftX" + std::to_string(key)] = key;
    const struct {
        const char* name;
        nlohmann::json store;
    } cases[] = {
        {"a record nested 50,000 deep",
         {{"Saves", head + R"("x":)" + std::string(50000, '[') + std::string(50000, ']') + "}"}}},
        {"a record with 200,000 keys", {{"Saves", wide + "}"}}},
        {"200,000 counters", manyCounters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup of the case before as well, which could otherwise be loaded in place
        // of this store.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << c.store.dump();
        const GameRun run = runGame("--headless --data-dir " + data.string() + " --frames 3 --report -");
        ASSERT_EQ(run.status, 0) << run.err;
        // With exceptions off, bad output gives a discarded value, and the failure message can be
        // cut to 200 characters instead of printing a huge report.
        const auto report = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << run.out.substr(0, 200);
        EXPECT_TRUE(report["saves"].is_object());
        if (c.store.contains("Saves")) {
            EXPECT_EQ(report["saves"]["currency_dollars"], 5);
        }
        // The counters must all be reported, not cut to a limit; the other two stores hold just
        // the one key.
        EXPECT_GE(report["prefs"].size(), c.store.contains("Saves") ? 1u : 200000u);
    }
}

} // namespace
