// The real binary, run the way players' tools and CI run it.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

// Gives each test an empty folder for its store and input files. The tests judge a run by its exit
// status and by what it prints: the report requested with "--report -" is read from standard
// output, messages from standard error.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-run");
        dir = temp->path();
    }
    std::unique_ptr<TempFolder> temp;
    std::filesystem::path dir;
};

} // namespace

// No scene is named and the folder starts empty, so this covers the default way in, with
// prefs.json created by the run itself.
TEST_F(HeadlessRun, LaunchEndsInTheGarageWithTheLaunchMarker) {
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --frames 60 --report -");
    ASSERT_EQ(run.status, 0) << run.err;
    auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["scene"], "MainGarage");
    EXPECT_EQ(report["buildIndex"], 1);
    EXPECT_EQ(report["frames"], 60);
    EXPECT_EQ(report["prefs"]["RateUsShow"], 1);
    EXPECT_TRUE(report["bike"].is_null());
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
}

TEST_F(HeadlessRun, RepeatedRunsGiveTheSameReport) {
    // Each run from a fresh folder of its own: the world counts its starts in the store.
    int runs = 0;
    auto reportOf = [&] {
        // The counter gives run1, then run2. In a shared folder the second run would start from
        // the first one's store and the reports could differ.
        const std::filesystem::path folder = dir / ("run" + std::to_string(++runs));
        GameRun run = runGame("--headless --data-dir " + folder.string() + " --scene Freeroam --frames 30 --report -");
        auto report = nlohmann::json::parse(run.out);
        // Left out of the comparison, so this one value may differ between runs. Everything else
        // has to match exactly.
        report.erase("frameMs");
        return report;
    };
    EXPECT_EQ(reportOf(), reportOf());
}

TEST_F(HeadlessRun, TheMoneyKeyPaysOnlyWithTheTestersKeysOn) {
    std::ofstream(dir / "money.txt") << "0.1 key M down\n0.2 key M up\n";
    struct Case {
        const char* option;
        int currency;
    };
    // An empty option stands for the run without --dev. Each case has its own data folder, so
    // money paid in one can't show up in the other.
    for (const Case& c : {Case{"", 0}, Case{"--dev", 10000}}) {
        SCOPED_TRACE(*c.option ? c.option : "a player's build");
        const std::filesystem::path data = dir / (*c.option ? "dev" : "player");
        GameRun run = runGame(std::string("--headless ") + c.option + " --data-dir " + data.string() +
                              " --scene TestTrack --frames 30 --input " + (dir / "money.txt").string() + " --report -");
        ASSERT_EQ(run.status, 0) << run.err;
        auto saves = nlohmann::json::parse(run.out)["saves"];
        // Both balances start from 0, so the single press of M accounts for the whole amount: 0
        // without the option, 10000 of each currency with it.
        EXPECT_EQ(saves["currency_dollars"], c.currency);
        EXPECT_EQ(saves["currency_gold"], c.currency);
    }
}

TEST_F(HeadlessRun, BadCommandLinesAndInputsExitWithOneLine) {
    // Lacks the "down" or "up" that a key line ends with.
    std::ofstream(dir / "bad-script.txt") << "0.5 key W\n";
    // Nobody writes to this pipe, so a plain open for reading would block and hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::ofstream(dir / "huge-script.txt") << "0.5 key W down\n";
    // The first line is a valid command, so it's the size that has to be refused: 1 << 30 bytes is
    // 1 GiB, read back as zeros after that line while taking hardly any disk space.
    std::filesystem::resize_file(dir / "huge-script.txt", std::uintmax_t{1} << 30); // sparse
    // Bad options come first, then inputs that are missing, malformed, endless (/dev/zero), a
    // pipe, a folder or too large, and last a data folder that is really a file.
    const std::string cases[] = {
        "--bogus",
        "--frames",
        "--frames -3",
        "--mode fast",
        "--dt 0",
        "--size 12by7",
        "--spawn 1,2",
        "--scene Nowhere --headless --frames 1",
        "--input " + (dir / "missing.txt").string(),
        "--input " + (dir / "bad-script.txt").string(),
        "--input /dev/zero --headless --frames 1",
        "--input " + (dir / "pipe").string() + " --headless --frames 1",
        "--input " + dir.string() + " --headless --frames 1",
        "--input " + (dir / "huge-script.txt").string() + " --headless --frames 1",
        "--data-dir " + (dir / "bad-script.txt").string() + " --headless --frames 1",
    };
    for (const std::string& arguments : cases) {
        GameRun run = runGame(arguments);
        // Status 2 marks a bad command line or input. Broken content ends with 1 instead, as the
        // last test expects. These checks don't stop the loop, so one failing case doesn't hide
        // the others.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(lineCount(run.err), 1) << arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
}

TEST_F(HeadlessRun, ADamagedStoreIsSetAsideWithOneLineAndTheGameStarts) {
    // Cut off inside the Saves string, so the whole file fails to parse, not just the progress
    // record.
    std::ofstream(dir / "prefs.json") << "{\"RateUsShow\": 1, \"Saves\": \"{\\\"curr";
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --frames 10 --report -");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    int damagedLines = 0;
    // Adds 1 for each line that mentions the damage. Other messages may appear beside it, so the
    // total number of lines isn't checked.
    for (std::string line; std::getline(lines, line);) damagedLines += line.find("damaged") != std::string::npos;
    EXPECT_EQ(damagedLines, 1) << run.err;
    int setAside = 0;
    // Matched by prefix, so the name may carry a further ending.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.json.damaged")) ++setAside;
    EXPECT_EQ(setAside, 1);
    // A fresh store reports 1 too, as the launch test shows, so this says the marker is set, not
    // that it was rescued from the damaged file.
    EXPECT_EQ(nlohmann::json::parse(run.out)["prefs"]["RateUsShow"], 1);
}

// Here prefs.json itself is valid and only the text inside Saves is bad, so the file stays in
// place and the bad text moves to a key of its own.
TEST_F(HeadlessRun, ADamagedProgressRecordStartsTheWorldAndIsKept) {
    struct Case {
        const char* name;
        std::string saves;
    };
    // The cases go from text that doesn't parse to JSON that parses but has the wrong types or
    // numbers beyond 32 bits, such as 99999999999 for a bike index.
    const Case cases[] = {
        {"truncated", R"({"currency_dollars":50,"currency_gold":1,"bikeSaves":[{"index":0,"purch)"},
        {"not JSON", "garbage \x01\x02"},
        {"wrong types", R"({"currency_dollars":"lots","bikeSaves":{"index":0},"questSaves":7})"},
        {"huge numbers",
         R"({"currency_dollars":1e40,"currency_gold":-99999999999,"bikeSaves":[{"index":99999999999,"purchased":true,"selected":true}]})"},
    };
    for (const Case& c : cases) {
        // Clears what the last case left, so a Saves.damaged found below belongs to this case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        nlohmann::json prefs = {{"Saves", c.saves}};
        std::ofstream(dir / "prefs.json") << prefs.dump();
        GameRun run = runGame("--headless --data-dir " + dir.string() + " --scene Freeroam --frames 30 --report -");
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        auto report = nlohmann::json::parse(run.out);
        EXPECT_FALSE(report["bike"].is_null()) << c.name;
        std::istringstream lines(run.err);
        int damagedLines = 0;
        for (std::string line; std::getline(lines, line);) damagedLines += line.find("damaged") != std::string::npos;
        // Whatever the record could not carry over is said once, and its text is kept.
        EXPECT_EQ(damagedLines, 1) << c.name << ": " << run.err;
        std::ifstream stored(dir / "prefs.json");
        auto kept = nlohmann::json::parse(stored);
        // Compared in full, control characters included: dump escapes them on the way into the
        // file and parse restores them.
        EXPECT_EQ(kept["Saves.damaged"], c.saves) << c.name;
        EXPECT_TRUE(report["saves"].is_object()) << c.name;
    }
}

TEST_F(HeadlessRun, BrokenContentStopsTheGameAtStartNamingTheFileAndTheFault) {
    std::filesystem::path content = dir / "content";
    // The test breaks a copy, so the content the other tests use stays intact. Without the
    // recursive option the subfolders would be left out.
    std::filesystem::copy(std::filesystem::path(MOTOROAM_TESTS_DIR) / ".." / "content", content,
                          std::filesystem::copy_options::recursive);
    auto bikes = nlohmann::json::parse(std::ifstream(content / "bikes.json"));
    // Entry 1 is the bike the message below must name, so reordering bikes.json means changing
    // that text too.
    bikes["bikes"][1].erase("price_gold");
    std::ofstream(content / "bikes.json") << bikes.dump();
    GameRun run = runGame("--headless --data-dir " + (dir / "data").string() + " --frames 5",
                          "MOTOROAM_CONTENT_DIR=" + content.string() + " ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("bikes.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bike \"Dust Devil\": price_gold is missing"), std::string::npos) << run.err;
}
