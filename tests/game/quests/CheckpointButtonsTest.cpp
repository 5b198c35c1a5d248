// The run's respawn and skip buttons on the real first courses of each type with checkpoints: one
// of each on screen from GO, the skip taking the bike into the next checkpoint for one gold, the
// respawn (button or key) taking it back to the checkpoint reached last for nothing; a street run
// has no skip.
#include "QuestWorld.h"

#include "engine/input/Input.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "game/quests/ReportedCourse.h"

namespace {

constexpr int kCountdownFrames = 200; // the 3-2-1-GO at 0.02 s a frame, with room
constexpr float kInTheCheckpoint = 1.5f;

} // namespace

class CheckpointButtons : public QuestWorld, public ::testing::WithParamInterface<QuestType> {
protected:
    void startFirstTask(QuestType type) {
        loadWorld();
        LevelGM::modeIndex = 1;
        ui().EnableDisableQuestPanel(false, type, 0);
        ui().StartQuestEvent();
        runFrames(kCountdownFrames);
    }
    std::vector<engine::Button*> shownButtons(const std::string& name) {
        std::vector<engine::Button*> found;
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && object->activeInHierarchy())
                if (auto* button = object->getComponent<engine::Button>()) found.push_back(button);
        return found;
    }
    void press(const std::string& name) {
        const std::vector<engine::Button*> buttons = shownButtons(name);
        ASSERT_EQ(buttons.size(), 1u) << name;
        buttons.front()->click();
        runFrames(3);
    }
    CourseStatus course() { return engine::findObjectOfType<ReportedCourse>()->courseStatus(); }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    void giveGold(std::int32_t amount) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = amount;
        SaveSystem::SaveData(saves);
    }
};

TEST_P(CheckpointButtons, OneOfEachFromGoTheSkipGoesOnForOneGoldAndTheRespawnBackForNothing) {
    startFirstTask(GetParam());
    EXPECT_EQ(shownButtons("RestartTheBike").size(), 1u);
    EXPECT_EQ(shownButtons("GetWaypointForGold").size(), 1u);
    ASSERT_EQ(course().reached, 0);

    press("GetWaypointForGold"); // no gold: nothing happens
    EXPECT_EQ(course().reached, 0);
    giveGold(1);
    press("GetWaypointForGold");
    EXPECT_EQ(gold(), 0);
    ASSERT_EQ(course().reached, 1) << "standing in the next checkpoint, it counts";
    const glm::vec3 reached = bike().transform().position();

    moveBike(reached + glm::vec3(30.0f, 0.0f, 20.0f), 135.0f); // off the course
    press("RestartTheBike");
    EXPECT_LT(glm::distance(bike().transform().position(), reached), kInTheCheckpoint);
    moveBike(reached + glm::vec3(-30.0f, 0.0f, 20.0f), 45.0f);
    engine->input().queueKey("G", true); // the reset key does what the button does
    runFrames(3);
    engine->input().queueKey("G", false);
    EXPECT_LT(glm::distance(bike().transform().position(), reached), kInTheCheckpoint);
    EXPECT_EQ(course().reached, 1);
    EXPECT_EQ(gold(), 0);
}

INSTANTIATE_TEST_SUITE_P(CoursesWithCheckpoints, CheckpointButtons,
                         ::testing::Values(QuestType::TimeTrial, QuestType::DriftX, QuestType::Parcour),
                         [](const ::testing::TestParamInfo<QuestType>& type) {
                             return std::string(QuestTypeName(type.param));
                         });

// The HUD's one reset serves every run; only the skip needs a checkpoint to go on to.
TEST_F(CheckpointButtons, AStreetRunKeepsTheResetButHasNoCheckpointToSkipTo) {
    startFirstTask(QuestType::StreetX);
    EXPECT_EQ(shownButtons("RestartTheBike").size(), 1u);
    EXPECT_TRUE(shownButtons("GetWaypointForGold").empty());
}
