// The ride interface's challenge side through the real world scene: offers, start, the checkpoint
// buttons of a run, the double reward with no video, and the progression events.
#include "../quests/QuestWorld.h"

#include "engine/runtime/SceneHelpers.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/save/PrefKeys.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// One call to the analytics service just as it came in, kept in order so that tests can check the
// sequence by position.
struct RecordedEvent {
    engine::AnalyticsService::Status status;
    std::vector<std::string> names;
    int score;
};

// Stands in for the local back-end. The registry owns the service, so it writes into a list owned
// by the fixture, which the test can read directly; that list must exist whenever an event comes
// in.
class RecordingAnalytics : public engine::AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<RecordedEvent>& events) : events_(events) {}
    void initialize() override {}
    void progressionEvent(Status status, const std::vector<std::string>& names, int score) override {
        events_.push_back({status, names, score});
    }

private:
    std::vector<RecordedEvent>& events_;
};

} // namespace

class ChallengeFlow : public QuestWorld {
protected:
    void SetUp() override {
        // The base comes first, since it sets up the registry. The recorder goes in before any
        // world is loaded, so the events of the world's own start are caught too.
        QuestWorld::SetUp();
        services->install(std::make_unique<RecordingAnalytics>(events));
    }
    // Sets the amount, it doesn't add to it. The whole save is read, changed and written back, so
    // its other fields keep their values.
    void giveGold(std::int32_t gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }
    std::vector<RecordedEvent> events;
};

// With modeIndex at -2 an offer is refused: the panel stays shut, the type keeps its old value,
// and a start has nothing to begin. With 1 the same calls start a run.
TEST_F(ChallengeFlow, AnOfferWhileOffersAreOffChangesNothingAndStartNeedsAnOffer) {
    loadWorld();
    LevelGM::modeIndex = -2;
    ui().EnableDisableQuestPanel(false, QuestType::DriftX, 2);
    EXPECT_FALSE(ui().questPanel->activeSelf());
    EXPECT_EQ(ui()._type, QuestType::TimeTrial);
    ui().StartQuestEvent();
    EXPECT_FALSE(quests().isQuestRunning);
    // Free riding has its 18 waypoints; the list is emptied once a run begins, as checked below.
    EXPECT_EQ(quests().waypoints.size(), 18u);

    LevelGM::modeIndex = 1;
    ui().EnableDisableQuestPanel(false, QuestType::TimeTrial, 1);
    ui().questPanel->setActive(false); // ridden out of the marker: the offer still stands
    ui().StartQuestEvent();
    EXPECT_TRUE(quests().isQuestRunning);
    EXPECT_TRUE(quests().waypoints.empty());
    // Task 1 was offered, so the bike must stand at that task's beginning, and the place kept for
    // returning to must be the same one.
    const QuestPlace& begin = quests().currentTimerQuestData->tasks[1].task.beginWaypoint;
    EXPECT_LT(glm::distance(bike().transform().position(), begin.position), 0.01f);
    ASSERT_TRUE(ui().originalQuestPosition);
    EXPECT_EQ(ui().originalQuestPosition->position, begin.position);
}

TEST_F(ChallengeFlow, TheNextCheckpointCostsOneGoldAndNeedsIt) {
    loadWorld();
    // Set by hand, so the purchase can be tried without a running course.
    ui().nextQuestWaypoint = QuestPlace{{0.0f, 0.5f, 50.0f}, 0.0f};
    const glm::vec3 before = bike().transform().position();
    EXPECT_FALSE(ui().GetNextCheckpointForGold());
    EXPECT_EQ(bike().transform().position(), before);
    // Exactly the price, which also tests the border: one gold is enough and leaves none.
    giveGold(1);
    ui().lostPanel->setActive(true);
    EXPECT_TRUE(ui().GetNextCheckpointForGold());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 0);
    EXPECT_EQ(bike().transform().position(), glm::vec3(0.0f, 0.5f, 50.0f));
    EXPECT_FALSE(ui().lostPanel->activeSelf());
}

// A single run in order: countdown, a purchase without gold, one with gold, pause, a ride back,
// running out of time and a restart. Each step starts from the state the last one left, so moving
// one changes what the later checks mean.
TEST_F(ChallengeFlow, ARunsCheckpointButtonsTakeTheBikeBackOrOnForGoldAndTheLostPanelOffersOnlyRestartAndLeave) {
    loadWorld();
    LevelGM::modeIndex = 1;
    ui().EnableDisableQuestPanel(false, QuestType::TimeTrial, 0);
    ui().StartQuestEvent();
    runFrames(10);
    EXPECT_FALSE(shown("checkpointButtons")) << "not during the countdown";
    EXPECT_FALSE(click("GetWaypointForGold"));
    // Ten frames have already passed, so this ends just after the countdown.
    runFrames(static_cast<int>(TimeTrail::kFullCountdown / 0.02f));
    ASSERT_TRUE(shown("checkpointButtons"));
    TimeTrail& course = *engine::findObjectOfType<TimeTrail>();
    // With the current index at 0, a purchase takes the bike to gate 1, moves the index to 1 and
    // makes gate 2 the next one.
    const glm::vec3 gate1 = course.waypointList[1]->transform().position();
    const glm::vec3 gate2 = course.waypointList[2]->transform().position();

    const glm::vec3 atStart = bike().transform().position();
    ASSERT_TRUE(click("GetWaypointForGold")); // no gold: nothing moves, nothing is spent
    runFrames(2);
    // A metre is allowed because the bike moves a little under physics even when it isn't carried
    // anywhere.
    EXPECT_LT(glm::distance(bike().transform().position(), atStart), 1.0f);
    EXPECT_EQ(course.currentWaypointIndex, 0);
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 0);

    giveGold(1); // exactly one: bought, none left, and the gate it lands in counts
    ASSERT_TRUE(click("GetWaypointForGold"));
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 0);
    // The gate counts when the bike is found inside it, which takes a few frames after the move.
    runFrames(3);
    EXPECT_LT(glm::distance(bike().transform().position(), gate1), 1.5f);
    EXPECT_EQ(course.currentWaypointIndex, 1);
    ASSERT_TRUE(ui().nextQuestWaypoint);
    EXPECT_EQ(ui().nextQuestWaypoint->position, gate2);

    ui().EnableDisablePouseMenu(true);
    EXPECT_FALSE(shown("checkpointButtons")) << "no help while paused";
    ui().ResumeMenu();
    EXPECT_TRUE(shown("checkpointButtons"));

    // 50 m off the gate and with a set heading, so that both place and direction have to be put
    // right by the button.
    moveBike(gate1 + glm::vec3(40.0f, 0.0f, 30.0f), 180.0f); // crashed off the course
    const float clockBefore = course.currentTime;
    ASSERT_TRUE(click("RestartTheBike"));
    runFrames(1);
    EXPECT_LT(glm::distance(bike().transform().position(), gate1), 1.5f);
    // The dot product of two forward directions is 1 when they agree; 0.01 less allows about 8
    // degrees.
    EXPECT_NEAR(glm::dot(bike().transform().forward(), course.waypointList[1]->transform().forward()), 1.0f, 0.01f);
    EXPECT_LT(course.currentTime, clockBefore) << "the clock runs on: going back costs time, not gold";
    EXPECT_EQ(course.currentWaypointIndex, 1);

    // Ends the run without waiting for the clock to count down.
    course.currentTime = -1.0f; // out of time
    runFrames(1);
    ASSERT_TRUE(shown("lostPanel"));
    EXPECT_FALSE(shown("checkpointButtons"));
    EXPECT_TRUE(shown("RestartChallangeLevel"));
    EXPECT_TRUE(shown("OnPressLeaveButton"));
    // The gold is there, so the refused click is due to the lost run and not to an empty purse.
    giveGold(1);
    EXPECT_FALSE(click("GetWaypointForGold"));
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 1) << "no gold spent on a lost run";

    ASSERT_TRUE(click("RestartChallangeLevel"));
    runFrames(2);
    EXPECT_FALSE(shown("lostPanel"));
    EXPECT_FALSE(shown("checkpointButtons")) << "counting down again";
    // Back to the beginning of task 0, and not to gate 1, which was the place to return to before
    // the run was lost.
    ASSERT_TRUE(ui().respawnQuestPosition);
    EXPECT_EQ(ui().respawnQuestPosition->position,
              quests().currentTimerQuestData->tasks[0].task.beginWaypoint.position);
}

TEST_F(ChallengeFlow, TheNextCheckpointIsNotSoldWhereThereIsNone) {
    loadWorld();
    // More than the price, so the refusal can come only from the empty waypoint, and no gold may
    // go.
    giveGold(3);
    ui().nextQuestWaypoint.reset();
    EXPECT_FALSE(ui().GetNextCheckpointForGold());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 3);
}

// No answer is set, so the back-end has no video ready. The labels show the win and twice the win,
// such as 100 and 200, but pressing the button pays nothing and leaves the offer unused.
TEST_F(ChallengeFlow, AWinShowsTheRewardAndItsDoubleAndAVideoThatIsNotReadyDoesNothing) {
    loadWorld();
    const std::int32_t reward = quests().currentTimerQuestData->reward;
    quests().SaveCompletedLvl(QuestType::TimeTrial, 0, true, 0);
    EXPECT_EQ(ui().rewardWinLable->text(), std::to_string(reward));
    EXPECT_EQ(ui().doubleReward->text(), std::to_string(2 * reward));
    ui().DoubleReward();
    EXPECT_EQ(cash(), reward);
    EXPECT_FALSE(ui().doubleRewarded);
    EXPECT_EQ(store->getInt(PrefKeys::LevelsDone), 1);
    EXPECT_EQ(store->getInt(PrefKeys::LvlProgression), 1);
}

TEST_F(ChallengeFlow, ProgressionEventsCountTheCareerLevelThroughTheAnalyticsService) {
    // Set before the load, as the world's start reads them to decide which match to report.
    LevelGM::questType = QuestType::DriftX;
    LevelGM::currentLevel = 2;
    LevelGM::modeIndex = 1; // picked from the garage's level list
    loadWorld();
    runFrames(1);
    ui().ProgressionFail();
    ui().ProgressionComplete();
    // These are static and outlive the test. They go back before the first ASSERT, which could end
    // the test early and leave them changed.
    LevelGM::questType = QuestType::TimeTrial;
    LevelGM::currentLevel = 0;
    using Status = engine::AnalyticsService::Status;
    // Names the match by challenge type and level. One counter serves it whatever the outcome, so
    // start, fail and complete score 1, 2 and 3, and the store keeps that 3 under the three names
    // joined together.
    const std::vector<std::string> match{"GAME_MATCHES", "DriftX", "2"};
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].names, std::vector<std::string>{"GAME_JOINS"});
    EXPECT_EQ(events[0].score, 1);
    EXPECT_EQ(events[1].status, Status::Start);
    EXPECT_EQ(events[1].names, match);
    EXPECT_EQ(events[2].status, Status::Fail);
    EXPECT_EQ(events[2].score, 2);
    EXPECT_EQ(events[3].status, Status::Complete);
    EXPECT_EQ(events[3].score, 3);
    EXPECT_EQ(store->getInt("GAME_MATCHESDriftX2"), 3);
}

// The local back-end as the game installs it, writing analytics.jsonl into the real data folder.
class ProgressionJournal : public QuestWorld {
protected:
    // Parsed line by line, so the order of the fields in the file doesn't matter when comparing.
    std::vector<nlohmann::json> journal() {
        std::ifstream in(folder / engine::LocalAnalyticsService::kJournalFile);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static nlohmann::json event(const char* status, std::vector<std::string> names, int score) {
        return {{"status", status}, {"names", names}, {"score", score}};
    }
};

TEST_F(ProgressionJournal, AWorldStartWithNothingPickedStartsNoMatchAndAWinAndARestartAreWrittenAsTheyHappen) {
    LevelGM::modeIndex = -1; // straight into the world, as from the command line
    loadWorld();
    EXPECT_EQ(journal(), std::vector<nlohmann::json>{event("start", {"GAME_JOINS"}, 1)});
    EXPECT_FALSE(store->hasKey("GAME_MATCHESTimeTrial0"));

    // No match was started, so the win is the first event of this match and scores 1; the restart
    // then fails the same match with 2.
    quests().SaveCompletedLvl(QuestType::TimeTrial, 0, true, 0);
    ui().OnPressRestartButton(); // after the win: the won course starts again, and the match counts as failed
    const std::vector<std::string> match{"GAME_MATCHES", "TimeTrial", "0"};
    EXPECT_EQ(journal(), (std::vector<nlohmann::json>{event("start", {"GAME_JOINS"}, 1), event("complete", match, 1),
                                                      event("fail", match, 2)}));

    load("Freeroam"); // the next world start, a level picked this time
    runFrames(1);
    // The picked level must be in place before the load that should report it; the load just above
    // reports a join and no match.
    LevelGM::modeIndex = 1;
    LevelGM::questType = QuestType::StreetX;
    LevelGM::currentLevel = 1;
    load("Freeroam");
    runFrames(1);
    // Put back ahead of the checks, as the values are shared with the tests that follow.
    LevelGM::questType = QuestType::TimeTrial;
    LevelGM::currentLevel = 0;
    const std::vector<nlohmann::json> lines = journal();
    // Three lines from before, one join from the first reload, then a join and a match start. The
    // join count is kept between worlds and so goes on to 2 and 3, while the new match begins at
    // 1.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], event("start", {"GAME_JOINS"}, 2));
    EXPECT_EQ(lines[4], event("start", {"GAME_JOINS"}, 3));
    EXPECT_EQ(lines[5], event("start", {"GAME_MATCHES", "StreetX", "1"}, 1));
}
