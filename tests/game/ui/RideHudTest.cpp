// The ride HUD's switches and keys through the real world scene: drift mode and headlights with
// their labels, the camera and police-light buttons, the desktop keys that press them, and the
// win panel's continue along a career series.
#include "../quests/QuestWorld.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "game/garage/UIManager.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/FlashingLights.h"
#include "game/save/SaveSystem.h"

// The level choice lives in statics that outlast a scene. The fixture saves them around each test,
// so the tests may set them freely before or after loading the world.
class RideHud : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        // The values are listed in the order of the struct's fields; the two of type int32 would
        // swap silently if that order changed.
        saved_ = {LevelGM::currentLevel, LevelGM::questType, LevelGM::maxLevel, UIManager::isFreeRide};
    }
    // The statics are put back before the base class takes its world down.
    void TearDown() override {
        LevelGM::currentLevel = saved_.level;
        LevelGM::questType = saved_.type;
        LevelGM::maxLevel = saved_.maxLevel;
        UIManager::isFreeRide = saved_.freeRide;
        QuestWorld::TearDown();
    }
    // A key as the desktop gives it: down for a frame, then up.
    void press(const char* key) {
        // Down and up are queued a frame apart, so the HUD sees a full press. Each call therefore
        // moves the game on by two frames.
        engine->input().queueKey(key, true);
        runFrames(1);
        engine->input().queueKey(key, false);
        runFrames(1);
    }
    // The first wheel stands for the others; its sideways slip value is what drift mode replaces.
    float sideSlip() { return bike().wheels.front().collider->sidewaysFriction().extremumSlip; }
    engine::GameObject& frontLight() { return bike().bikeLights.frontLights.front()->gameObject(); }

private:
    struct {
        std::int32_t level;
        QuestType type;
        std::int32_t maxLevel;
        bool freeRide;
    } saved_{};
};

TEST_F(RideHud, TheDriftSwitchGivesDriftGripAndASecondPressTheStoredGripBack) {
    loadWorld();
    // Taken before the first press, so the test can prove that the bike's own grip comes back and
    // not some fixed value.
    const float grip = sideSlip();
    EXPECT_EQ(ui().driftText->text(), "SIMPLE");
    ASSERT_TRUE(click("EnableDisableDriftMode"));
    EXPECT_TRUE(ui().driftMode);
    EXPECT_FLOAT_EQ(sideSlip(), bike().extremumSlipOnDriftMode);
    EXPECT_EQ(ui().driftText->text(), "DRIFT");
    // The label's colour must change along with its word; it is compared again after the second
    // press.
    const engine::Color on = ui().driftText->color();
    ASSERT_TRUE(click("EnableDisableDriftMode"));
    EXPECT_FALSE(ui().driftMode);
    EXPECT_FLOAT_EQ(sideSlip(), grip);
    EXPECT_EQ(ui().driftText->text(), "SIMPLE");
    EXPECT_NE(ui().driftText->color(), on);
}

TEST_F(RideHud, TheLightSwitchFlipsEachFrontLightAndItsLabelFollowsTheFirst) {
    loadWorld();
    engine::GameObject& second = activeScene().createObject("SecondFrontLight", &bike().transform());
    // Appended behind the bike's own light, so that one remains the first in the list, the one the
    // label follows.
    bike().bikeLights.frontLights.emplace_back(second.addComponent<engine::Light>());
    second.setActive(false); // mixed: the first is on, this one off
    EXPECT_EQ(ui().lightText->text(), "ON");
    ASSERT_TRUE(click("EnableDisableLight"));
    EXPECT_FALSE(frontLight().activeSelf());
    // Each light is inverted on its own and not set to a common state: on and off become off and
    // on. The label then reads OFF although this light is lit.
    EXPECT_TRUE(second.activeSelf());
    EXPECT_EQ(ui().lightText->text(), "OFF");
    ASSERT_TRUE(click("EnableDisableLight"));
    EXPECT_TRUE(frontLight().activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(ui().lightText->text(), "ON");
}

TEST_F(RideHud, ThePoliceButtonIsThereOnlyOnABikeWithFlashingLights) {
    const struct {
        std::int32_t bike;
        bool flashing;
    } cases[] = {{0, false}, {2, true}};
    for (const auto& c : cases) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.bikeSaves = {BikeSaves(c.bike, true, true)};
        SaveSystem::SaveData(saves);
        loadWorld();
        runFrames(1);
        // Makes sure the bike really has, or lacks, the flashing lights before the button is
        // judged by it.
        ASSERT_EQ(bike().getComponent<FlashingLights>() != nullptr, c.flashing) << c.bike;
        EXPECT_EQ(shown("PoliceLightSwitch"), c.flashing) << c.bike;
        if (!c.flashing) continue;
        ASSERT_TRUE(click("PoliceLightSwitch"));
        EXPECT_TRUE(bike().getComponent<FlashingLights>()->on);
    }
}

TEST_F(RideHud, KeysPressTheirControlsOnlyWhileTheControlsAreOnScreen) {
    loadWorld();
    BikeCamera& camera = *GameManager::Instance().bikeCamera;
    press("C");
    EXPECT_EQ(camera.Switch, 1);
    press("L");
    EXPECT_FALSE(frontLight().activeSelf());
    // Puts the headlight back on, which the check during the run below relies on.
    press("L");
    press("Return"); // nothing offered: nothing starts
    EXPECT_FALSE(quests().isQuestRunning);

    // Standing on a marker is what brings up the offer, and only then does Return have something
    // to start.
    moveBike(markers(QuestType::DriftX)[0]->transform().position());
    ASSERT_TRUE(shown("questPanel"));
    press("Return");
    ASSERT_TRUE(quests().isQuestRunning);
    EXPECT_TRUE(ui().driftMode) << "a drift run switches drift mode on";
    EXPECT_EQ(ui().driftText->text(), "DRIFT");
    EXPECT_FALSE(shown("drift"));
    EXPECT_FALSE(shown("light"));
    press("F"); // the switches are off the HUD during a run, and so are their keys
    press("L");
    EXPECT_TRUE(ui().driftMode);
    EXPECT_TRUE(frontLight().activeSelf());

    // C stays off during the pause although it worked before, so the camera index keeps its value
    // of 1.
    ui().EnableDisablePouseMenu(true);
    press("C");
    EXPECT_EQ(camera.Switch, 1) << "paused";
    ui().ResumeMenu();

    // Ending the run brings the switches back but leaves drift mode on, so the next F has to turn
    // it off.
    quests().SaveCompletedLvl(QuestType::DriftX, 0, true, 0);
    EXPECT_TRUE(shown("drift"));
    EXPECT_TRUE(shown("light"));
    press("F");
    EXPECT_FALSE(ui().driftMode);
    EXPECT_EQ(ui().driftText->text(), "SIMPLE");

    ui().OnPressRestartButton(); // the won course ridden again: the switches go as at a start
    EXPECT_TRUE(quests().isQuestRunning);
    EXPECT_FALSE(shown("drift"));
    EXPECT_FALSE(shown("light"));
}

TEST_F(RideHud, ContinueGoesOnAlongACareerSeriesAndOnlyClosesThePanelsOtherwise) {
    const struct {
        std::int32_t modeIndex;
        bool freeRide;
        QuestType type;
        std::int32_t level;
        QuestType nextType;
        std::int32_t nextLevel;
        bool offered;
        const char* scene;
    } cases[] = {
        {1, false, QuestType::TimeTrial, 0, QuestType::Parcour, 0, true, "Freeroam"},
        {1, false, QuestType::StreetX, 1, QuestType::DriftX, 1, true, "Freeroam"},
        {1, false, QuestType::DriftX, 2, QuestType::TimeTrial, 3, true, "MainGarage"}, // 2 x 4 + 1 + 3 = 12
        {1, true, QuestType::TimeTrial, 0, QuestType::TimeTrial, 0, false, "Freeroam"},
        {-2, false, QuestType::TimeTrial, 0, QuestType::TimeTrial, 0, false, "Freeroam"},
    };
    for (const auto& c : cases) {
        LevelGM::modeIndex = -2; // nothing offered as the world begins
        loadWorld();
        // Any win opens the panel; a speed camera is used because it isn't part of the series.
        quests().SaveCompletedLvl(QuestType::SpeedCamera, 0, true, 100);
        ASSERT_TRUE(shown("winPanel"));
        // Set after the world has loaded and the win is stored, so that only the continue button
        // acts on these values.
        LevelGM::modeIndex = c.modeIndex;
        LevelGM::questType = c.type;
        LevelGM::currentLevel = c.level;
        LevelGM::maxLevel = 12;
        UIManager::isFreeRide = c.freeRide;
        const std::string name = QuestTypeName(c.type) + " " + std::to_string(c.level);
        ASSERT_TRUE(click("OnPressContinueButton")) << name;
        EXPECT_FALSE(shown("winPanel")) << name;
        EXPECT_EQ(shown("questPanel"), c.offered) << name;
        EXPECT_EQ(LevelGM::questType, c.nextType) << name;
        EXPECT_EQ(LevelGM::currentLevel, c.nextLevel) << name;
        // Without an offer the panel's own type and index have no expected value, so they are left
        // unchecked.
        if (c.offered) {
            EXPECT_EQ(ui()._type, c.nextType) << name;
            EXPECT_EQ(ui()._currentQuestIndex, c.nextLevel) << name;
        }
        // A change of scene takes effect in this frame, so the world's panels had to be read
        // before it.
        runFrames(1);
        EXPECT_EQ(activeScene().name(), c.scene) << name;
    }
}

// A level's set repeats the earlier levels' tasks in its first positions (they stay won), so a
// garage level button or the series' continue past a type's first level must offer that level's own.
TEST_F(RideHud, ACareerChallengeOfALaterLevelIsThatLevelsOwnTaskNotAnEarlierOne) {
    LevelGM::modeIndex = -2;
    loadWorld();
    // Winning the three tasks of the first level moves the type on, and the assertion below
    // confirms that before the offers are checked.
    for (std::int32_t task = 0; task < 3; ++task) quests().SaveCompletedLvl(QuestType::TimeTrial, task, true, 1);
    ASSERT_EQ(SaveSystem::GetQuestSavesByType(QuestType::TimeTrial)->currentLvl, 2);
    for (std::int32_t task : {0, 2}) {
        SCOPED_TRACE(task);
        // Here the statics go in before the load, since the world reads them as it starts.
        LevelGM::modeIndex = 1; // as a garage level button starts the world
        LevelGM::questType = QuestType::TimeTrial;
        LevelGM::currentLevel = task;
        UIManager::isFreeRide = false;
        loadWorld();
        ASSERT_TRUE(shown("questPanel"));
        // The first three positions repeat the tasks already won, so task 0 is offered at index 3
        // and task 2 at index 5.
        EXPECT_EQ(ui()._currentQuestIndex, 3 + task);
        EXPECT_EQ(ui().rewardLable->text(), std::to_string(quests().CourseReward(QuestType::TimeTrial)) + "$");
    }
    // The series goes on to the parkour task of the same number, still at its first level.
    LevelGM::maxLevel = 12;
    // The loop left the time trial with task 2 selected, number 2 x 4 + 1 = 9 of 12, so continue
    // stays in the world and moves on to parkour.
    quests().SaveCompletedLvl(QuestType::SpeedCamera, 0, true, 1); // a win panel to continue from
    ASSERT_TRUE(click("OnPressContinueButton"));
    EXPECT_EQ(ui()._type, QuestType::Parcour);
    // Parkour has no wins yet, so nothing is added and task 2 sits at index 2.
    EXPECT_EQ(ui()._currentQuestIndex, 2);
}

TEST_F(RideHud, BonusesPayTheirWholePartAndACameraMissShowsItsOwnPopUp) {
    loadWorld();
    const struct {
        bool camera;
        float amount;
        // The fraction is dropped, not rounded: 12.9 pays 12 and 0.4 pays nothing, though its
        // pop-up still appears. A camera amount of 0 switches to the pop-up for a miss.
        std::int32_t paid;
        const char* popUp;
    } cases[] = {{false, 12.9f, 12, "inAirTimeBonus"},
                 {false, 0.4f, 0, "inAirTimeBonus"},
                 {true, 300.0f, 300, "speedCameraBonus"},
                 {true, 0.0f, 0, "speedCameraLost"}};
    for (const auto& c : cases) {
        // Cash carries over from case to case, so only the difference is compared.
        const std::int32_t before = cash();
        ui().startRoutine(c.camera ? ui().ShowSpeedCameraBonus(c.amount) : ui().AddInAirBonus(c.amount));
        runFrames(1);
        EXPECT_EQ(cash() - before, c.paid) << c.amount;
        const engine::Handle<engine::Text>& text = c.camera ? ui().speedCameraBonusText : ui().inAirTimeText;
        EXPECT_EQ(text->text(), std::to_string(c.paid)) << c.amount;
        EXPECT_TRUE(shown(c.popUp)) << c.amount;
        // Waits for the fade in, the time shown and the fade out, turned into frames of 0.02 s.
        // The two extra frames cover the cut-off fraction and the last step.
        runFrames(static_cast<int>((UI_GamePlayScene::kPopUpShown + 2.0f * UI_GamePlayScene::kPopUpFade) / 0.02f) + 2);
        EXPECT_FALSE(shown(c.popUp)) << c.amount;
    }
}

TEST_F(RideHud, ThePauseMenuStopsTimeReadsTheProgressAndOffersWhatTheRunStateAllows) {
    // Stored before the load so the world starts with it: 21 of 60 is 35 percent, and the slider
    // runs in percent, not from 0 to 1.
    store->setInt("LvlProgression", 21); // of the default 60 missions
    loadWorld();
    ASSERT_TRUE(click("EnableDisablePouseMenu"));
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(ui().playModeProgressionSlider->value(), 35.0f);
    EXPECT_EQ(ui().playModeProgressionText->text(), "35 %");
    EXPECT_TRUE(shown("OnPressExiButton"));
    EXPECT_FALSE(shown("OnPressLeaveButton"));
    EXPECT_FALSE(shown("OnPressRestartButton"));
    ASSERT_TRUE(click("ResumeMenu"));
    EXPECT_EQ(engine->time().timeScale(), 1.0f);

    LevelGM::modeIndex = 1;
    // Opens the offer directly, without riding to a marker, so that a run can be started from its
    // button.
    ui().EnableDisableQuestPanel(false, QuestType::TimeTrial, 0);
    ASSERT_TRUE(click("StartQuestEvent"));
    ASSERT_TRUE(click("EnableDisablePouseMenu"));
    // During a run the plain exit gives way to leaving or restarting the run.
    EXPECT_FALSE(shown("OnPressExiButton"));
    EXPECT_TRUE(shown("OnPressLeaveButton"));
    EXPECT_TRUE(shown("OnPressRestartButton"));
}
