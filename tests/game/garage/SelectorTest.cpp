/*
 * Checks how a selector picks, shows and saves a bike, and how level buttons pass their challenge
 * to the world through the static fields of LevelGM. The tests build the few objects they need in
 * the active scene. A selector is read only after a frame has run, and its choice travels through
 * SaveSystem, so the saves must be prepared before it is built. For the buttons the parent
 * matters, because the number of buttons under it becomes the highest level.
 */
#include "game/garage/Selector.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/core/LevelGM.h"
#include "game/garage/GarageLevelButton.h"
#include "game/garage/InstatiateBtn.h"
#include "game/save/SaveSystem.h"
#include "support/GameFixture.h"

class SelectorTest : public GameFixture {
protected:
    // A holder with `count` bike objects under its root, as the garage and the world build it.
    Selector& makeSelector(int count) {
        engine::Scene& scene = activeScene();
        // The selector's fields are set between adding the component and ending the build, so that
        // it starts with its root and rotation already in place.
        scene.beginBuild();
        engine::GameObject& holder = scene.createObject("Selector");
        engine::GameObject& root = scene.createObject("BikeRoot", &holder.transform());
        // Away from the origin, so that the later position check can tell a bike standing at the
        // root from one left at zero.
        root.transform().setPosition({3, 0, 4});
        for (int i = 0; i < count; ++i) scene.createObject("Bike" + std::to_string(i), &root.transform());
        Selector& selector = holder.addComponent<Selector>();
        selector.BikeRoot = root.transform();
        selector.rotationAngle = {0, 90, 0};
        scene.endBuild();
        return selector;
    }
    // One flag per bike in list order. Comparing the whole vector also catches a second bike left
    // visible, which checking the index alone would miss.
    std::vector<bool> activity(const Selector& selector) {
        std::vector<bool> active;
        for (const auto& bike : selector.bikeList) active.push_back(bike->activeSelf());
        return active;
    }
};

TEST_F(SelectorTest, ShowsTheSavedBikeOrFallsBackToTheFirst) {
    struct Case {
        int selected; // -1: fresh save
        int shown;
    };
    // With three bikes the valid indexes are 0 to 2. So 2 is kept, while 3, the first one past the
    // end, and 7 fall back to 0, as does a save without a selection.
    const Case cases[] = {{-1, 0}, {2, 2}, {3, 0}, {7, 0}};
    for (const Case& c : cases) {
        store->deleteAll();
        if (c.selected >= 0) SaveSystem::SavePurchasedBike(c.selected, true, true, 0, 0, nullptr);
        Selector& selector = makeSelector(3);
        runFrames(1);
        EXPECT_EQ(selector.index, c.shown) << c.selected;
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(activity(selector), expected) << c.selected;
        EXPECT_EQ(selector.CurrentBike().transform().position(), glm::vec3(3, 0, 4));
        runFrames(1);
        EXPECT_EQ(selector.bikeList.size(), 3u); // not initialised twice
        // Destruction takes effect with the frame that follows, so the old selector is gone before
        // the next pass builds another.
        engine::destroy(selector.gameObject());
        runFrames(1);
    }
}

TEST_F(SelectorTest, TogglingWrapsAroundAndSelectingSaves) {
    Selector& selector = makeSelector(4);
    runFrames(1);
    // Here true steps backwards and false forwards. From bike 0 of four, back wraps to 3, forward
    // wraps to 0, and one more forward reaches bike 1.
    selector.ToggleNextCar(true);
    EXPECT_EQ(selector.index, 3);
    EXPECT_EQ(activity(selector), (std::vector<bool>{false, false, false, true}));
    selector.ToggleNextCar(false);
    EXPECT_EQ(selector.index, 0);
    selector.ToggleNextCar(false);
    selector.BikeSelect();
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 0); // bike 1 has no entry: nothing selected changes
    // Adds the entry without selecting it, so the selection can only move to 1 through the
    // BikeSelect call that follows.
    SaveSystem::SavePurchasedBike(1, false, true, 0, 0, nullptr);
    selector.BikeSelect();
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 1);
}

TEST_F(SelectorTest, LevelButtonsCarryTheirChallengeIntoTheWorld) {
    engine::Scene& scene = activeScene();
    engine::GameObject& list = scene.createObject("DriftLevels");
    GarageLevelButton* third = nullptr;
    // Only the third button gets its fields set; the other four are there to be counted, which is
    // why maxLevel must come out as 5.
    for (int i = 0; i < 5; ++i) {
        auto& button =
            scene.createObject("Level" + std::to_string(i), &list.transform()).addComponent<GarageLevelButton>();
        if (i == 2) third = &button;
    }
    third->levelIndex = 2;
    third->questType = QuestType::DriftX;
    third->SetLevelIndex();
    EXPECT_EQ(LevelGM::currentLevel, 2);
    EXPECT_EQ(LevelGM::questType, QuestType::DriftX);
    EXPECT_EQ(LevelGM::modeIndex, 1);
    EXPECT_EQ(LevelGM::maxLevel, 5);
    runFrames(1);
    EXPECT_EQ(activeScene().buildIndex(), 2);
}

TEST_F(SelectorTest, GeneratedLevelListRunsTheCareerSeries) {
    engine::Scene& scene = activeScene();
    scene.beginBuild();
    engine::GameObject& list = scene.createObject("LevelGrid");
    auto& generator = scene.createObject("LevelMaker").addComponent<InstatiateBtn>();
    // The template's builder adds nothing, so the button components found below have to come from
    // the generator.
    generator.prefBtn = engine::Template("LevelButton", [](engine::GameObject&) {});
    generator.list = list.transform();
    generator.tasksPerType = 2;
    scene.endBuild();
    // No frame runs in between: the generator has filled the list by the time endBuild returns.
    auto buttons = list.getComponentsInChildren<GarageLevelButton>();
    ASSERT_EQ(buttons.size(), 8u);
    const QuestType order[] = {QuestType::TimeTrial, QuestType::Parcour, QuestType::StreetX, QuestType::DriftX};
    // With two tasks per type, button 5 is Parcour with index 1 and button 7 is DriftX with index
    // 1.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->levelIndex, static_cast<int>(i / 4)) << i;
        EXPECT_EQ(buttons[i]->questType, order[i % 4]) << i;
        EXPECT_EQ(buttons[i]->gameObject().name(),
                  "SetLevelIndex:" + QuestTypeName(order[i % 4]) + ":" + std::to_string(i / 4));
    }
    // The position of a button in the series is what the world's career count compares with the
    // list's length.
    buttons[7]->SetLevelIndex();
    EXPECT_EQ(LevelGM::maxLevel, 8);
    // For the last button this is 1 * 4 + 3 = 7, one below the length of 8. It relies on the
    // numeric values of QuestType following the series order, so reordering the enum would break
    // the count.
    EXPECT_EQ(LevelGM::currentLevel * 4 + static_cast<int>(LevelGM::questType), 7);
}
