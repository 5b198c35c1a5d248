// Recording a run and replaying it: the poses come back as they were ridden, whatever the frame
// rate, through the kept file too; the splits give the gaps; the size stays bounded; a kept file
// that cannot be used is one log line and no ghost.
#include "engine/core/Log.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A ride along a curve: steady speed forward and to the side, turning about the up axis at a
// steady rate while leaning a fixed amount, so the poses between two samples are exactly what
// the samples' interpolation gives.
GhostPose ridden(float t) {
    // Turn stands left of lean, so the lean is applied first and the turn goes about the world's
    // up axis. Two samples then differ by a pure turn about that one axis, which a spherical
    // interpolation follows exactly; with the factors swapped the axis itself would lean.
    const glm::quat turn = glm::angleAxis(0.4f * t, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat lean = glm::angleAxis(0.3f, glm::vec3(0.0f, 0.0f, 1.0f));
    return {{12.0f * t - 300.0f, 0.5f * t + 2.0f, 800.0f - 3.0f * t}, turn * lean};
}

// The run ridden for `seconds` in frames of `frame` seconds (the last one shorter).
GhostRun record(float seconds, float frame) {
    // The recorder gets the pose at 0 first, then one pose per frame in rising time.
    GhostRecorder recorder;
    recorder.Record(0.0f, ridden(0.0f));
    // Running up to seconds + frame while clamping t puts the last call on the end itself. With 20
    // s in frames of 0.07 s, t goes 19.95, then 20.02, which is recorded as 20.
    for (float t = frame; t < seconds + frame; t += frame)
        recorder.Record(std::min(t, seconds), ridden(std::min(t, seconds)));
    return recorder.Finish(seconds, 2);
}

// A tolerance of 0 asks for the very same position, since the comparison is "at most".
void expectSame(const GhostPose& replayed, const GhostPose& original, float positionTolerance, float at) {
    EXPECT_LE(glm::distance(replayed.position, original.position), positionTolerance) << "at " << at << " s";
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this bound allows about 0.0028
    // rad, or 0.16 degrees.
    EXPECT_GT(std::abs(glm::dot(replayed.rotation, original.rotation)), 1.0f - 1e-6f) << "at " << at << " s";
}

} // namespace

TEST(GhostRun, ARecordedRunReplaysTheSamePosesAtAnyFrameRate) {
    // Frames both shorter and longer than the sampling step: at 0.07 s there are 287 calls for 401
    // samples, so the recorder has to work out poses between the calls.
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.05f, 0.07f}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        const GhostRun run = record(20.0f, frame);
        // The count depends on the run's length alone, not on the frames. Both ends are sampled,
        // so 20 s at 20 samples a second make 400 steps and 401 samples.
        EXPECT_EQ(run.samples.size(), static_cast<std::size_t>(20.0f / GhostRun::kSampleInterval) + 1);
        EXPECT_EQ(run.bikeIndex, 2);
        EXPECT_FLOAT_EQ(run.time, 20.0f);
        // Some times fall on a sample (0, 0.05, 20), others between two: 1.234 lies 0.68 of the
        // way from 1.20 to 1.25, and 19.96 in the last step.
        for (float t : {0.0f, 0.01f, 0.05f, 1.234f, 9.99f, 19.96f, 20.0f})
            expectSame(run.PoseAt(t), ridden(t), 1e-3f, t);
    }
}

TEST(GhostRun, TheReplayHoldsStillBeforeTheStartAndAfterTheEnd) {
    const GhostRun run = record(5.0f, 1.0f / 60.0f);
    expectSame(run.PoseAt(-1.0f), ridden(0.0f), 1e-4f, -1.0f);
    expectSame(run.PoseAt(60.0f), ridden(5.0f), 1e-3f, 60.0f);
    // The rotation check also holds the default pose to a unit quaternion, as its dot product with
    // itself must be close to 1.
    expectSame(GhostRun().PoseAt(1.0f), GhostPose(), 0.0f, 1.0f); // nothing recorded: nowhere to go
}

TEST(GhostRun, TheKeptFileReplaysTheSamePoses) {
    TempFolder temp("motoroam-ghost");
    GhostRun run = record(12.0f, 1.0f / 60.0f);
    // Split times must stay within the run's 12 s, because the reader turns away a split later
    // than the end.
    run.splits = {{1, 3.25f}, {2, 7.5f}, {3, 11.9f}};
    // The "ghosts" folder is not made here, so Write has to create it.
    const std::filesystem::path file = temp.path() / "ghosts" / "TimeTrial-0.json";
    ASSERT_TRUE(GhostFile::Write(file, run));
    const std::optional<GhostRun> read = GhostFile::Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->samples.size(), run.samples.size());
    EXPECT_FLOAT_EQ(read->time, 12.0f);
    EXPECT_EQ(read->bikeIndex, 2);
    ASSERT_EQ(read->splits.size(), 3u);
    EXPECT_EQ(read->splits[2].progress, 3);
    EXPECT_FLOAT_EQ(read->splits[2].time, 11.9f);
    // Rounding each coordinate to the millimetre moves a point by up to 0.87 mm, hence twice the
    // tolerance used for a run in memory.
    for (float t = 0.0f; t <= 12.0f; t += 0.37f) expectSame(read->PoseAt(t), ridden(t), 2e-3f, t); // kept to the mm
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << "no temporary left";
}

TEST(GhostRun, TheGapAtAStepIsMeasuredToWhenTheGhostFirstStoodThere) {
    GhostRun run;
    // TimeTo gives the time of the first split whose progress is at least the one asked for: 51 is
    // first reached with the 100 at 4.5 s, and 151 never, so it has no time.
    run.splits = {{50, 2.0f}, {100, 4.5f}, {150, 9.0f}}; // points totals of a street run
    const struct {
        std::int32_t progress;
        std::optional<float> time;
    } cases[] = {{1, 2.0f}, {50, 2.0f}, {51, 4.5f}, {100, 4.5f}, {150, 9.0f}, {151, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(run.TimeTo(c.progress), c.time) << c.progress;
}

TEST(GhostRun, ARunLongerThanAGhostKeepsIsMarkedAndStaysBounded) {
    GhostRecorder recorder;
    // The samples span one step fewer than their number. Dividing in double keeps the fraction of
    // a second that an integer division would drop.
    const float longest = static_cast<float>((GhostRun::kMaxSamples - 1) / double{GhostRun::kSamplesPerSecond});
    for (float t = 0.0f; t < longest; t += 0.5f) recorder.Record(t, ridden(t));
    recorder.Record(longest, ridden(longest));
    EXPECT_FALSE(recorder.Overflowed()) << "the longest run a ghost keeps still fits";
    // One second past the limit sets the flag, yet Finish still returns a run, cut at kMaxSamples.
    recorder.Record(longest + 1.0f, ridden(longest + 1.0f));
    EXPECT_TRUE(recorder.Overflowed());
    const GhostRun run = recorder.Finish(longest + 1.0f, 0);
    EXPECT_EQ(run.samples.size(), GhostRun::kMaxSamples);
    EXPECT_LT(GhostFile::ToText(run).size(), GhostFile::kMaxFileBytes) << "the largest ghost fits its file";
}

class DamagedGhostFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is gone.
        previous_ = engine::Log::setSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { engine::Log::setSink(std::move(previous_)); }

    TempFolder temp{"motoroam-ghost"};
    // Built from temp, which therefore has to be declared before it.
    std::filesystem::path file = temp.path() / "StreetX-4.json";
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

TEST_F(DamagedGhostFile, IsOneLogLineAndNoGhostAndStaysUntilReplaced) {
    const std::string pose = "0,0,0,1,0,0,0";
    // Left open inside the poses array: a case adds its poses and the closing "]}", or leaves them
    // off to be cut short.
    const std::string good = R"({"version":1,"rate":20,"bike":0,"time":2,"splits":[[1,1.5]],"poses":[)";
    const struct {
        const char* fault;
        std::string text;
    } cases[] = {
        {"cut short", good + pose},
        {"not JSON", "\x01\x02 garbage"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"another version", R"({"version":9,"rate":20,"bike":0,"time":2,"splits":[],"poses":[)" + pose + "]}"},
        {"another rate", R"({"version":1,"rate":10,"bike":0,"time":2,"splits":[],"poses":[)" + pose + "]}"},
        {"no time", R"({"version":1,"rate":20,"bike":0,"splits":[],"poses":[)" + pose + "]}"},
        {"negative bike", R"({"version":1,"rate":20,"bike":-1,"time":2,"splits":[],"poses":[)" + pose + "]}"},
        {"a pose short", good + "0,0,0,1,0,0]}"},
        {"no poses", good + "]}"},
        {"a text in a pose", good + "0,0,\"x\",1,0,0,0]}"},
        {"no rotation", good + "0,0,0,0,0,0,0]}"},
        {"split after the end", R"({"version":1,"rate":20,"bike":0,"time":2,"splits":[[1,3]],"poses":[)" + pose + "]}"},
        {"a split not a pair", R"({"version":1,"rate":20,"bike":0,"time":2,"splits":[1],"poses":[)" + pose + "]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before Read opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        lines.clear();
        EXPECT_FALSE(GhostFile::Read(file));
        // An assertion that stops the test, since the next line indexes lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_TRUE(std::filesystem::exists(file)) << "left for the next win to replace";
    }
    // One pose for a time of 2 s is accepted: the reader does not require the number of poses to
    // match the time.
    std::ofstream(file, std::ios::trunc) << good + pose + "]}"; // the same, whole, reads
    lines.clear();
    EXPECT_TRUE(GhostFile::Read(file));
    EXPECT_TRUE(lines.empty());
}

TEST_F(DamagedGhostFile, TooLargeOrTooManyPosesIsOneLogLineAndNoGhost) {
    std::string poses;
    // Counting up to and including kMaxSamples makes one pose too many. The poses are kept short
    // so that their number, not the file's size, is what gets reported.
    for (std::size_t i = 0; i <= GhostRun::kMaxSamples; ++i) poses += (i ? "," : "") + std::string("0,0,0,1,0,0,0");
    std::ofstream(file) << R"({"version":1,"rate":20,"bike":0,"time":2,"splits":[],"poses":[)" + poses + "]}";
    EXPECT_FALSE(GhostFile::Read(file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("more poses"), std::string::npos) << lines[0];

    lines.clear();
    // One byte over the size limit.
    std::ofstream(file, std::ios::trunc) << std::string(GhostFile::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(GhostFile::Read(file));
    EXPECT_EQ(lines.size(), 1u);

    lines.clear();
    std::filesystem::remove(file);
    EXPECT_FALSE(GhostFile::Read(file));
    EXPECT_TRUE(lines.empty()) << "no ghost yet is nothing to say";
}
