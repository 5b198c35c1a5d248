// The garage's menus on the real scene: which panel each operation opens and what the back button
// closes, the close-up views, the mission progress, the panels that other layouts bring, and the
// level list that starts a challenge in the world.
#include "engine/prefs/PreferenceStore.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/core/LevelGM.h"
#include "game/garage/GarageLevelButton.h"
#include "game/riding/LimitCameraRotation.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UI_GamePlayScene.h"
#include "support/GarageFixture.h"

// Adds nothing to its base; it only gives these tests their own suite name. The helpers used
// below, such as press, shown, named and textOf, come through GarageFixture.
class GarageMenu : public GarageFixture {};

// All four cases run in one loaded scene, so each starts from the main menu that the previous back
// press restored. A panel left open by one case would upset the cases after it.
TEST_F(GarageMenu, EachPanelOpensFromTheMainMenuAndBackAlwaysEndsThere) {
    load("MainGarage");
    runFrames(1);
    UIManager& menu = *engine::findObjectOfType<UIManager>();
    const LimitCameraRotation& spin = *engine::findObjectOfType<LimitCameraRotation>();
    struct Case {
        const char* control;
        UIManager::MenuType menuType;
        engine::GameObject* panel;
        bool statistics; // the comparison stays beside the panel
    };
    // The panels are looked up once, before the first press, while they may still be closed. The
    // second argument true lets the lookup return inactive objects too, as the notice test further
    // down relies on.
    const Case cases[] = {
        {"EnableDisableUpgradeMenu", UIManager::MenuType::UPGRADE, &named("upgradeBikePanel", true), true},
        {"EnableDisableRepaintMenu", UIManager::MenuType::RECOLOR, &named("repaintBikePanel", true), false},
        {"EnableDisableSettingsMenu", UIManager::MenuType::SETTINGS, &named("settingsPanel", true), true},
        {"EnableDisablePlayPanel", UIManager::MenuType::PLAY, &named("playMenuPanel", true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        press(c.control);
        EXPECT_EQ(menu.menuType, c.menuType);
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_FALSE(shown("arrows"));
        EXPECT_FALSE(shown("deltaLine")) << "the hint names the arrows and the swipe, both off with the panel";
        EXPECT_FALSE(shown("mainSelectionBikePanel"));
        EXPECT_TRUE(shown("ReturnToMainMenu"));
        EXPECT_FALSE(shown("EnableDisableSettingsMenu"));
        // Repainting is the one case that hides the comparison; the other three leave it beside
        // their panel.
        EXPECT_EQ(shown("bikePerforancePanel"), c.statistics);
        EXPECT_FALSE(spin.CanSwipe());

        press("ReturnToMainMenu");
        EXPECT_EQ(menu.menuType, UIManager::MenuType::MAIN);
        EXPECT_FALSE(c.panel->activeSelf());
        // The whole main menu has to return, whichever panel was open. After the repaint case this
        // also shows that the comparison hidden by that panel comes back.
        for (const char* mainMenu : {"generalBikeSelection", "arrows", "deltaLine", "mainSelectionBikePanel",
                                     "EnableDisableSettingsMenu", "GetSelectedBike", "bikePerforancePanel"})
            EXPECT_TRUE(shown(mainMenu)) << mainMenu;
        EXPECT_FALSE(shown("ReturnToMainMenu"));
        EXPECT_FALSE(shown("levelPanel"));
        EXPECT_TRUE(spin.CanSwipe());
    }
}

TEST_F(GarageMenu, BackLeavesTheLockPanelForAnUnownedBikeWithItsPurchaseOpen) {
    // Gives bike 2 an owned entry without selecting it, since the second argument is false. The
    // garage therefore opens on bike 0, and two steps to the right reach bike 1 and then bike 2.
    SaveSystem::SavePurchasedBike(2, false, true, 0, 0, nullptr);
    UIManager& menu = enterGarage();
    press("ToggleNextCar:right"); // bike 1, not owned
    // Switched off by hand, so that finding it usable after the back press proves that the way
    // back turns it on again.
    menu.purchaseBtn->setInteractable(false);
    press("EnableDisablePlayPanel");
    press("ReturnToMainMenu");
    EXPECT_TRUE(shown("lockPanel"));
    EXPECT_TRUE(menu.purchaseBtn->interactable());
    EXPECT_EQ(textOf("priceForBike"), "15000");
    press("ToggleNextCar:right"); // bike 2, owned
    press("EnableDisableUpgradeMenu");
    press("ReturnToMainMenu");
    // The same way back must choose by the bike on show: the lock panel and price for bike 1, the
    // control functions for the owned bike 2.
    EXPECT_FALSE(shown("lockPanel"));
    EXPECT_TRUE(shown("controlFunctionsPanel"));
}

TEST_F(GarageMenu, ThePlayViewRisesWithItsPanelAndTheProgressReadsInPercent) {
    UIManager& menu = enterGarage();
    // Read from the scene instead of written as a number, so the checks below hold only the
    // difference and not the authored priority.
    const int resting = menu.playCamera->priority();
    press("EnableDisablePlayPanel");
    EXPECT_EQ(textOf("playModeProgressionText"), "0 %") << "no wins on a fresh save";
    EXPECT_TRUE(shown("levelPanel"));
    EXPECT_EQ(menu.playCamera->priority(), resting + UIManager::kCameraRaise);
    press("ReturnToMainMenu");
    EXPECT_EQ(menu.playCamera->priority(), resting);

    // Written after the panel was opened once, so the new figure can only show if opening reads
    // the store again: 9 / 60 is 15 percent.
    store->setInt(PrefKeys::LvlProgression, 9); // of 60 missions
    // Two opens with no back press between them. Each call adds the raise to the current priority
    // instead of setting a fixed value, so two raises are expected, and every open needs its
    // matching close to come back to the resting value.
    menu.EnableDisablePlayPanel(true);
    menu.EnableDisablePlayPanel(true);
    EXPECT_EQ(menu.playCamera->priority(), resting + 2 * UIManager::kCameraRaise);
    EXPECT_EQ(textOf("playModeProgressionText"), "15 %");
    // The slider holds the percentage itself, 15, and not the fraction 0.15.
    EXPECT_EQ(menu.playModeProgressionSlider->value(), 15.0f);
}

TEST_F(GarageMenu, TheBalancesShowTheStoreAndFollowItsChanges) {
    money(1234, 56);
    UIManager& menu = enterGarage();
    EXPECT_EQ(textOf("currentCurrency_Dollars"), "1234");
    EXPECT_EQ(textOf("currentCurrency_Gold"), "56");
    money(99, 7); // a video or the money key paid out
    // The labels were filled on entering the garage; this call must read the store again and
    // overwrite both.
    menu.ActualizeCurrencyInformation();
    EXPECT_EQ(textOf("currentCurrency_Dollars"), "99");
    EXPECT_EQ(textOf("currentCurrency_Gold"), "7");
    // The gold label is optional, so the refresh has to check the pointer before writing to it.
    menu.currentCurrency_Gold = nullptr; // a garage without the gold read-out
    EXPECT_NO_THROW(menu.ActualizeCurrencyInformation());
}

TEST_F(GarageMenu, FreeCoinsAskForTheirVideoAndPayNothingWhileNoneIsReadySayingSo) {
    money(10, 0);
    enterGarage();
    // The notice must be closed beforehand, or finding it open later would say nothing about the
    // press.
    ASSERT_FALSE(named("noVideo", true).activeSelf());
    press("GetFreeCoins");
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, 10);
    EXPECT_EQ(textOf("currentCurrency_Dollars"), "10");
    EXPECT_TRUE(named("noVideo", true).activeSelf());
    // Turns the notice's seconds into frames of 0.02 s; a notice of 2 s would take 100. The cast
    // cuts off a fraction, and the five extra frames make up for that and for the frame in which
    // it closes.
    runFrames(static_cast<int>(UIManager::kNoticeShown / 0.02f) + 5);
    EXPECT_FALSE(named("noVideo", true).activeSelf());
}

TEST_F(GarageMenu, TheLevelListRunsTheCareerSeriesOfTheAuthoredTasks) {
    enterGarage();
    press("EnableDisablePlayPanel");
    const std::vector<GarageLevelButton*> buttons = named("levelGrid").getComponentsInChildren<GarageLevelButton>();
    ASSERT_EQ(buttons.size(), 12u) << "four career types of three tasks each";
    const QuestType order[] = {QuestType::TimeTrial, QuestType::Parcour, QuestType::StreetX, QuestType::DriftX};
    // The series changes type at each step and task after every four: button 6 is StreetX with
    // index 1, and button 11, the last, is DriftX with index 2.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->questType, order[i % 4]) << i;
        EXPECT_EQ(buttons[i]->levelIndex, static_cast<int>(i / 4)) << i;
    }
    // Laid out inside the list, one task a row.
    const engine::Rect list = named("levelList").getComponent<engine::UiRect>()->screenRect();
    // Only the left and right edges are compared; how far the rows run down is not checked here.
    for (GarageLevelButton* button : buttons) {
        const engine::Rect rect = button->getComponent<engine::UiRect>()->screenRect();
        EXPECT_GE(rect.min.x, list.min.x);
        EXPECT_LE(rect.max.x, list.max.x);
    }
    // Indexes count from zero and labels from one, so index 2 reads as 3.
    EXPECT_EQ(named("SetLevelIndex:DriftX:2").getComponentsInChildren<engine::Text>()[0]->text(), "Drift X 3");
}

TEST_F(GarageMenu, ALevelButtonStartsTheWorldWithItsChallengeOffered) {
    // The field is static and outlives the scene, so its value is kept here and put back at the
    // end for tests that run later in the same process.
    const std::int32_t modeIndex = LevelGM::modeIndex;
    enterGarage();
    press("EnableDisablePlayPanel");
    named("SetLevelIndex:DriftX:2").getComponent<engine::Button>()->click();
    // The click fills the static fields at once, before a frame has run; the change of scene needs
    // the frames below.
    EXPECT_EQ(LevelGM::currentLevel, 2);
    EXPECT_EQ(LevelGM::questType, QuestType::DriftX);
    EXPECT_EQ(LevelGM::modeIndex, 1);
    // This is the length of the whole list, 4 types times 3 tasks, and not the 3 tasks of the
    // chosen type.
    EXPECT_EQ(LevelGM::maxLevel, 12);
    runFrames(3);
    ASSERT_EQ(activeScene().name(), "Freeroam");
    const UI_GamePlayScene& ride = UI_GamePlayScene::Instance();
    EXPECT_TRUE(ride.questPanel->activeInHierarchy());
    EXPECT_EQ(ride._type, QuestType::DriftX);
    EXPECT_EQ(ride._currentQuestIndex, 2);
    LevelGM::modeIndex = modeIndex;
}

TEST_F(GarageMenu, TheRideButtonsMarkAFreeRideThatTheWorldStillReads) {
    const std::int32_t modeIndex = LevelGM::modeIndex;
    for (const char* ride : {"EnterTrafficMode", "EnterFreeMode"}) {
        SCOPED_TRACE(ride);
        enterGarage();
        // Cleared in each pass, after the garage is entered; otherwise the second button would
        // pass on the mark left by the first.
        UIManager::isFreeRide = false; // as a career series left it
        press("EnableDisablePlayPanel");
        press(ride);
        runFrames(2);
        ASSERT_EQ(activeScene().name(), "Freeroam");
        EXPECT_TRUE(UIManager::isFreeRide) << "the garage's controller is gone, its mark is not";
    }
    LevelGM::modeIndex = modeIndex;
}
