// A time trial's extra seconds for gold and its wrong-way warning, on the first course of the real
// world, started from its offer as a player starts it.
#include "QuestWorld.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/timetrial/TimeTrail.h"

// Starts the first time trial through its offer and the start button, then checks the gold
// purchase and the wrong-way warning. The purchase test spends gold, sets the clock by hand and
// steps frames to follow the two fades. The warning test turns the bike on the start point and
// waits out the fade after each turn. Frame counts are worked out from the course's own constants
// at 0.02 s a frame.
class TimeTrailTest : public QuestWorld {
protected:
    TimeTrail& startCourse() {
        loadWorld();
        LevelGM::modeIndex = 1;
        ui().EnableDisableQuestPanel(false, QuestType::TimeTrial, 0);
        EXPECT_TRUE(click("StartQuestEvent"));
        runFrames(2);
        return *engine::findObjectOfType<TimeTrail>();
    }
    // Changes only the gold in a copy of the save and writes the whole copy back, so the other
    // fields are kept.
    void giveGold(std::int32_t gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    // Standing at the course's start, turned by `yaw` from its heading, for the warning's fade.
    void faceFromStart(float yaw) {
        const QuestPlace& start = quests().currentTimerQuestData->tasks[0].task.beginWaypoint;
        BikePlacement::Place(bike().transform(), {start.position + glm::vec3(0.0f, 0.5f, 0.0f), start.yaw + yaw});
        runFrames(kFadeFrames);
    }
    static constexpr int kFadeFrames = static_cast<int>(TimeTrail::kWarningFade / 0.02f) + 2;
};

TEST_F(TimeTrailTest, EachPressAfterTheCountdownBuysTheBonusSecondsForOneGold) {
    TimeTrail& course = startCourse();
    giveGold(5);
    // The click itself succeeds because the button takes input; it is the unchanged gold that
    // shows the purchase was refused.
    ASSERT_TRUE(click("GetTimeForGold")); // counting down: the offer is locked
    EXPECT_EQ(gold(), 5);
    runFrames(static_cast<int>(TimeTrail::kFullCountdown / 0.02f) + 1);
    ASSERT_TRUE(course.runTimer);
    // No frame runs between here and the clock check, so the clock cannot tick and the sum is
    // exact. Three presses cost three of the five gold.
    course.currentTime = 20.0f;
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(click("GetTimeForGold"));
    EXPECT_FLOAT_EQ(course.currentTime, 20.0f + 3.0f * course.timerBonus);
    EXPECT_EQ(gold(), 2);
    runFrames(static_cast<int>(0.9f * TimeTrail::kBuyFade / 0.02f));
    EXPECT_GT(ui().timeBoughtText->alpha(), 0.8f) << "the message, while the offer fades";
    EXPECT_LT(ui().timeForGold->alpha(), 0.2f);
    // Together with the 0.9 above this makes 2.1 fades, just past one fade out and one back.
    runFrames(static_cast<int>(1.2f * TimeTrail::kBuyFade / 0.02f));
    EXPECT_NEAR(ui().timeForGold->alpha(), 1.0f, 1e-3f) << "the offer is back";
    EXPECT_NEAR(ui().timeBoughtText->alpha(), 0.0f, 1e-3f);

    ui().EnableDisablePouseMenu(true);
    EXPECT_FALSE(shown("timeForGold")) << "no help while paused";
    ui().ResumeMenu();
    EXPECT_TRUE(shown("timeForGold"));

    giveGold(0);
    // Without gold the click still lands but must change neither the clock nor the balance.
    const float clock = course.currentTime;
    ASSERT_TRUE(click("GetTimeForGold"));
    EXPECT_FLOAT_EQ(course.currentTime, clock);
    EXPECT_EQ(gold(), 0);
}

TEST_F(TimeTrailTest, TheWarningShowsWhileTheBikeFacesAwayFromTheNextGateAndGoesWithTheRun) {
    TimeTrail& course = startCourse();
    faceFromStart(0.0f); // down the course: the warning stays away
    EXPECT_NEAR(ui().timeTrialWrongWay->alpha(), 0.0f, 1e-3f);
    faceFromStart(60.0f);
    EXPECT_NEAR(ui().timeTrialWrongWay->alpha(), 0.0f, 1e-3f) << "within the limit";
    faceFromStart(180.0f);
    EXPECT_NEAR(ui().timeTrialWrongWay->alpha(), 1.0f, 1e-3f);
    faceFromStart(0.0f);
    EXPECT_NEAR(ui().timeTrialWrongWay->alpha(), 0.0f, 1e-3f);

    // The warning is brought up first, so its absence afterwards is due to the run ending.
    faceFromStart(180.0f);
    course.CloseEvent(false); // the clock ran out
    runFrames(1);
    EXPECT_TRUE(shown("lostPanel"));
    EXPECT_FALSE(shown("timeTrialWrongWay"));
    EXPECT_FALSE(shown("timeForGold")) << "no seconds to buy on a stopped clock";
}
