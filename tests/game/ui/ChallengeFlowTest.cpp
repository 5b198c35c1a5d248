// The ride interface's challenge side through the real world scene: offers, start, the checkpoint
// bought for gold, the double reward with no video, and the progression events.
#include "../quests/QuestWorld.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/PrefKeys.h"

namespace {

struct RecordedEvent {
    engine::AnalyticsService::Status status;
    std::vector<std::string> names;
    int score;
};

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
        QuestWorld::SetUp();
        services->install(std::make_unique<RecordingAnalytics>(events));
    }
    void giveGold(std::int32_t gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }
    std::vector<RecordedEvent> events;
};

TEST_F(ChallengeFlow, AnOfferWhileOffersAreOffChangesNothingAndStartNeedsAnOffer) {
    loadWorld();
    LevelGM::modeIndex = -2;
    ui().EnableDisableQuestPanel(false, QuestType::DriftX, 2);
    EXPECT_FALSE(ui().questPanel->activeSelf());
    EXPECT_EQ(ui()._type, QuestType::TimeTrial);
    ui().StartQuestEvent();
    EXPECT_FALSE(quests().isQuestRunning);
    EXPECT_EQ(quests().waypoints.size(), 18u);

    LevelGM::modeIndex = 1;
    ui().EnableDisableQuestPanel(false, QuestType::TimeTrial, 1);
    ui().questPanel->setActive(false); // ridden out of the marker: the offer still stands
    ui().StartQuestEvent();
    EXPECT_TRUE(quests().isQuestRunning);
    EXPECT_TRUE(quests().waypoints.empty());
    const QuestPlace& begin = quests().currentTimerQuestData->tasks[1].task.beginWaypoint;
    EXPECT_LT(glm::distance(bike().transform().position(), begin.position), 0.01f);
    ASSERT_TRUE(ui().originalQuestPosition);
    EXPECT_EQ(ui().originalQuestPosition->position, begin.position);
}

TEST_F(ChallengeFlow, TheNextCheckpointCostsOneGoldAndNeedsIt) {
    loadWorld();
    ui().nextQuestWaypoint = QuestPlace{{0.0f, 0.5f, 50.0f}, 0.0f};
    const glm::vec3 before = bike().transform().position();
    EXPECT_FALSE(ui().GetNextCheckpointForGold());
    EXPECT_EQ(bike().transform().position(), before);
    giveGold(1);
    ui().lostPanel->setActive(true);
    EXPECT_TRUE(ui().GetNextCheckpointForGold());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, 0);
    EXPECT_EQ(bike().transform().position(), glm::vec3(0.0f, 0.5f, 50.0f));
    EXPECT_FALSE(ui().lostPanel->activeSelf());
}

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
    LevelGM::questType = QuestType::DriftX;
    LevelGM::currentLevel = 2;
    loadWorld();
    runFrames(1);
    ui().ProgressionFail();
    ui().ProgressionComplete();
    LevelGM::questType = QuestType::TimeTrial;
    LevelGM::currentLevel = 0;
    using Status = engine::AnalyticsService::Status;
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

TEST_F(ChallengeFlow, StartingACourseTypeThatHasNoCourseYetLeavesTheRideAsItWas) {
    loadWorld();
    LevelGM::modeIndex = 1;
    ui().EnableDisableQuestPanel(false, QuestType::StreetX, 0);
    ui().StartQuestEvent();
    EXPECT_FALSE(quests().isQuestRunning);
    EXPECT_EQ(quests().waypoints.size(), 18u);
}
