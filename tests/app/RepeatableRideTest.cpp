// A scripted ride through the world with traffic gives the same report every time: run after run
// in one process, and in separate processes of the real binary.
#include "app/Game.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr long kFrames = 600; // ten seconds at the default frame time

// Throttle, steering both ways, the hand brake, then braking into a stop while still throttling.
constexpr const char* kRide = R"(0.2 key W down
2.0 key A down
2.5 key A up
4.0 key D down
4.5 key D up
6.0 key W up
6.2 key Space down
7.5 key Space up
7.6 key W down
8.5 key S down
9.5 key S up
)";

class RepeatableRide : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(temp.path() / "ride.txt") << kRide; }

    // A fresh data folder for every run, so each starts from the same first-run store.
    std::filesystem::path freshRun(const std::string& name) {
        std::filesystem::create_directory(temp.path() / name);
        return temp.path() / name;
    }
    static nlohmann::json readReport(const std::filesystem::path& file) {
        nlohmann::json report = nlohmann::json::parse(std::ifstream(file));
        report.erase("frameMs"); // wall-clock times are the one thing allowed to differ
        return report;
    }

    nlohmann::json runInProcess(const std::string& name) {
        std::filesystem::path dir = freshRun(name);
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = "Freeroam";
        options.frames = kFrames;
        options.inputFile = (temp.path() / "ride.txt").string();
        options.report = (dir / "report.json").string();
        engine::Log::setQuiet(true);
        int status = Game::run(options);
        engine::Log::setQuiet(false);
        EXPECT_EQ(status, 0);
        return readReport(dir / "report.json");
    }

    nlohmann::json runBinary(const std::string& name) {
        std::filesystem::path dir = freshRun(name);
        std::string command = std::string(MOTOROAM_BINARY) + " --headless --scene Freeroam --frames " +
                              std::to_string(kFrames) + " --data-dir " + dir.string() + " --input " +
                              (temp.path() / "ride.txt").string() + " --report " + (dir / "report.json").string() +
                              " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readReport(dir / "report.json");
    }

    TempFolder temp{"motoroam-repeat"};
};

} // namespace

TEST_F(RepeatableRide, SameScriptSameReportInOneProcessAndAcrossProcesses) {
    nlohmann::json first = runInProcess("first");
    ASSERT_FALSE(first["bike"].is_null());
    // The ride really happened: the bike left its spawn point among cars on the road.
    EXPECT_GT(first["traffic"]["activeCars"].get<int>(), 0);
    EXPECT_GT(first["bike"]["speed"].get<float>(), 1.0f);

    EXPECT_EQ(runInProcess("second"), first) << "a second run in the same process differs";
    nlohmann::json binary = runBinary("binaryFirst");
    EXPECT_EQ(runBinary("binarySecond"), binary) << "two runs of the binary differ";
    EXPECT_EQ(binary, first) << "the binary and the in-process run differ";
}
