// The ghost on the real world's time trials and street runs: the first win is kept in the data
// folder, the next attempt races it as a see-through bike with no physics that rides the kept
// poses, each gate (or paying box) shows the gap, and only a faster win replaces it. A damaged
// kept run costs one log line.
#include "game/ghost/GhostRace.h"
#include "../quests/QuestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostGap.h"
#include "game/quests/street/StreetX.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "support/GameServices.h"

#include <fstream>
#include <map>

namespace {

constexpr float kStep = 0.02f;
constexpr int kCountdownFrames = static_cast<int>(TimeTrail::kFullCountdown / kStep) + 5;

} // namespace

// The world with a course of `Course` offered, started, or started again from the win panel.
template <class Course> class GhostRaceWorld : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        loadWorld();
        LevelGM::modeIndex = 1;
    }
    GhostRace* race() { return engine::findObjectOfType<GhostRace>(); }
    Course* course() { return engine::findObjectOfType<Course>(); }

    // Offers task 0 and starts it, or starts it again from the win panel.
    void begin(QuestType type, bool again) {
        if (again) {
            ui().OnPressRestartButton();
        } else {
            ui().EnableDisableQuestPanel(false, type, 0);
            ui().StartQuestEvent();
        }
        runFrames(1);
    }
    // Until the start signal, so that the frames counted after it are the clock's.
    void countDown() {
        for (int frame = 0; frame < kCountdownFrames && !course()->runTimer; ++frame) runFrames(1);
        ASSERT_TRUE(course()->runTimer);
    }
};

class GhostRaceOnTrial : public GhostRaceWorld<TimeTrail> {
protected:
    void SetUp() override {
        GhostRaceWorld::SetUp();
        file = GhostRace::FileOf(folder, QuestType::TimeTrial, 0);
        gates = quests().currentTimerQuestData->tasks[0].task.checkpoints;
    }

    engine::Text& gapText() { return *GhostGap::Of(activeScene()).ghostGapText; }

    void start(bool again = false) { begin(QuestType::TimeTrial, again); } // the countdown not waited out

    // Rides the course by standing in each gate in turn, `frames[i]` frames after the one before,
    // noting where the bike's body stood at each moment of the clock.
    // `frames` may cover only the first gates still to pass, from `from` on.
    void rideThrough(const std::vector<int>& frames, std::size_t from = 0,
                     std::map<float, glm::vec3>* ridden = nullptr) {
        for (std::size_t gate = from; gate < from + frames.size(); ++gate) {
            for (int i = 0; i < frames[gate - from]; ++i) {
                runFrames(1);
                if (GhostRace* running = race(); running && ridden)
                    (*ridden)[running->elapsed()] = bike().bikeSetting.MainBody->position();
            }
            moveBike(gates[gate].position, gates[gate].yaw, 1);
        }
        if (from + frames.size() == gates.size()) runFrames(1); // the course goes at the end of the frame
    }
    std::vector<int> steady(int frames) const { return std::vector<int>(gates.size(), frames); }

    std::filesystem::path file;
    std::vector<QuestPlace> gates;
};

TEST_F(GhostRaceOnTrial, TheFirstWinIsKeptAndTheNextAttemptRacesItAsASeeThroughBikeWithNoPhysics) {
    start();
    ASSERT_TRUE(race());
    EXPECT_FALSE(race()->best());
    EXPECT_FALSE(race()->ghostBike()) << "nothing to race on the first attempt";
    countDown();
    std::map<float, glm::vec3> ridden;
    rideThrough(steady(40), 0, &ridden);
    ASSERT_FALSE(engine::findObjectOfType<TimeTrail>()) << "won";
    const std::optional<GhostRun> kept = GhostFile::Read(file);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept->time, 41 * kStep * static_cast<float>(gates.size()), 0.05f);
    ASSERT_EQ(kept->splits.size(), gates.size());
    for (std::size_t i = 0; i < gates.size(); ++i)
        EXPECT_EQ(kept->splits[i].progress, static_cast<std::int32_t>(i + 1));

    ASSERT_TRUE(ui().winPanel->activeSelf());
    start(true);
    EXPECT_FALSE(ui().winPanel->activeSelf());
    EXPECT_TRUE(quests().isQuestRunning) << "the win panel's restart rides the won course again";
    EXPECT_TRUE(quests().waypoints.empty());
    ASSERT_TRUE(race() && race()->best());
    EXPECT_FLOAT_EQ(race()->best()->time, kept->time);
    engine::GameObject* ghost = race()->ghostBike();
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->getComponentsInChildren<engine::Rigidbody>(true).empty());
    EXPECT_TRUE(ghost->getComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_FALSE(ghost->getComponentInChildren<BikeControl>(true));
    const auto looks = ghost->getComponentsInChildren<engine::MeshRenderer>();
    ASSERT_GE(looks.size(), 5u) << "body, bare parts, handlebar, tyres and rims";
    for (const engine::MeshRenderer* look : looks) EXPECT_TRUE(look->material->seeThrough());
    EXPECT_LT(glm::distance(*race()->ghostPosition(), ridden.begin()->second), 0.01f) << "waits at the start";

    countDown();
    // The ghost stands where the bike's body stood at the same moment of the kept run.
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        const auto same = ridden.find(race()->elapsed());
        ASSERT_NE(same, ridden.end());
        EXPECT_LT(glm::distance(*race()->ghostPosition(), same->second), 0.01f) << "at " << same->first << " s";
    }
}

TEST_F(GhostRaceOnTrial, EachGateShowsTheGapAndOnlyAFasterWinReplacesTheKeptRun) {
    ASSERT_GE(gates.size(), 2u);
    start();
    countDown();
    rideThrough(steady(40));
    const float first = GhostFile::Read(file)->time;

    start(true);
    countDown();
    std::vector<int> late = steady(40);
    late[0] = 55; // behind at the first gate, as fast at the end
    late[1] = 25;
    rideThrough({late.begin(), late.begin() + 1});
    EXPECT_NEAR(*race()->lastGap(), 15 * kStep, 1e-3f);
    EXPECT_EQ(gapText().text(), "+0.30");
    EXPECT_EQ(gapText().color(), GhostGap::kBehind);
    rideThrough({late.begin() + 1, late.end()}, 1);
    EXPECT_FLOAT_EQ(GhostFile::Read(file)->time, first) << "no faster: the kept run stays";

    start(true);
    countDown();
    std::vector<int> faster = steady(40);
    faster[0] = 20;
    rideThrough({faster.begin(), faster.begin() + 1});
    EXPECT_NEAR(*race()->lastGap(), -20 * kStep, 1e-3f);
    EXPECT_EQ(gapText().text(), "-0.40");
    EXPECT_EQ(gapText().color(), GhostGap::kAhead);
    rideThrough({faster.begin() + 1, faster.end()}, 1);
    EXPECT_NEAR(GhostFile::Read(file)->time, first - 20 * kStep, 1e-3f) << "faster: kept in its place";
    EXPECT_TRUE(gapText().gameObject().activeInHierarchy()) << "the gap at the finish outlives the course";
    EXPECT_EQ(gapText().text(), "-0.40");
    runFrames(static_cast<int>(GhostGap::kShownFor / kStep) + 1);
    EXPECT_FALSE(gapText().gameObject().activeInHierarchy()) << "shown for a moment";
}

TEST_F(GhostRaceOnTrial, ADamagedKeptRunIsOneLogLineAndTheRaceAndTheSavesGoOn) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"version\":1,\"poses\":[0,0,"; // cut off mid-write by a crash elsewhere
    const std::filesystem::path other = GhostRace::FileOf(folder, QuestType::TimeTrial, 1);
    std::filesystem::copy_file(file, other);
    const std::string saves = store->getString("Saves");
    logLines.clear();
    start();
    ASSERT_TRUE(race());
    EXPECT_FALSE(race()->best());
    EXPECT_FALSE(race()->ghostBike());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(file.string()), std::string::npos) << logLines[0];
    EXPECT_EQ(store->getString("Saves"), saves);
    countDown();
    rideThrough(steady(40));
    EXPECT_FALSE(engine::findObjectOfType<TimeTrail>()) << "won as ever";
    EXPECT_TRUE(GhostFile::Read(file)) << "the win replaced the damaged run";
    EXPECT_TRUE(std::filesystem::exists(other)) << "another course's file is left alone";
}

TEST_F(GhostRaceOnTrial, AnInstanceThatDoesNotOwnTheDataFolderKeepsNoRun) {
    // A second game on the same folder: its store reads but never writes, and so does its ghost.
    const std::unique_ptr<engine::ServiceRegistry> second = testsupport::gameServices(folder);
    ASSERT_FALSE(second->preferences().ownsFolder());
    start();
    countDown();
    rideThrough(steady(40));
    EXPECT_FALSE(engine::findObjectOfType<TimeTrail>()) << "won";
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Street runs race by points: the gap at each paying box is to when the ghost first had as many.
class GhostRaceOnStreet : public GhostRaceWorld<StreetX> {
protected:
    void SetUp() override {
        GhostRaceWorld::SetUp();
        for (const StreetXCourse::Box& box : quests().currentStreetXQuestData->tasks[0].task.boxes)
            if (box.points > 0) paying.push_back(box.position);
    }
    void start(bool again) {
        begin(QuestType::StreetX, again);
        countDown();
    }
    // Takes the paying boxes in turn, `first` frames after the start and 30 between the others,
    // until the run is won.
    void collect(int first) {
        for (std::size_t i = 0; i < paying.size() && course(); ++i) {
            runFrames(i == 0 ? first : 30);
            moveBike(paying[i], 0.0f, 1);
            if (i == 0) gapAtFirstBox = race() ? race()->lastGap() : std::nullopt;
        }
        runFrames(1);
    }

    std::vector<glm::vec3> paying;
    std::optional<float> gapAtFirstBox;
};

TEST_F(GhostRaceOnStreet, AWonStreetRunIsKeptByPointsAndTheNextAttemptShowsTheGapAtEachBox) {
    start(false);
    collect(30);
    ASSERT_FALSE(course()) << "won";
    const std::filesystem::path file = GhostRace::FileOf(folder, QuestType::StreetX, 0);
    const std::optional<GhostRun> kept = GhostFile::Read(file);
    ASSERT_TRUE(kept);
    ASSERT_FALSE(kept->splits.empty());
    for (std::size_t i = 1; i < kept->splits.size(); ++i)
        EXPECT_GT(kept->splits[i].progress, kept->splits[i - 1].progress) << "points totals, growing";

    start(true);
    ASSERT_TRUE(race() && race()->best() && race()->ghostBike());
    collect(10);
    ASSERT_TRUE(gapAtFirstBox);
    EXPECT_NEAR(*gapAtFirstBox, -20 * kStep, 1e-3f);
    EXPECT_LT(GhostFile::Read(file)->time, kept->time) << "faster: kept in its place";
}
