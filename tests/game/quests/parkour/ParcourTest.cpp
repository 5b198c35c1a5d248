// A parkour run on a small course of its own laid on the airport apron, through the real world
// scene: the counter, checkpoints counted once in any order, the respawn point, the win, the skip
// for gold and its message, restarts and the bike reset.
#include "../QuestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelGM.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/parkour/Parcour.h"

namespace {

constexpr int kCountdownFrames = 180; // 3.6 s at 0.02 s a frame
constexpr float kApronZ = 900.0f;

QuestPlace onApron(float x, float z) { return {{x, 0.0f, kApronZ + z}, 0.0f}; }

} // namespace

class ParcourRun : public QuestWorld {
protected:
    // The first task of the level plays a course of three checkpoints along the apron.
    void SetUp() override {
        QuestWorld::SetUp();
        loadWorld();
        ParcourCourse& course = quests().currentParcourQuestData->tasks[0].task;
        course = {.beginWaypoint = onApron(-100.0f, 0.0f),
                  .checkpoints = {onApron(-100.0f, 20.0f), onApron(-100.0f, 40.0f), onApron(-100.0f, 60.0f)},
                  .obstacles = {}};
        reward = quests().currentParcourQuestData->reward;
    }
    Parcour& start() {
        LevelGM::modeIndex = 1;
        ui().EnableDisableQuestPanel(false, QuestType::Parcour, 0);
        ui().StartQuestEvent();
        runFrames(1);
        return *engine::findObjectOfType<Parcour>();
    }
    void reach(std::size_t checkpoint) {
        ride(quests().currentParcourQuestData->tasks[0].task.checkpoints[checkpoint].position);
    }
    void ride(const glm::vec3& to) {
        BikePlacement::Place(bike().transform(), {to + glm::vec3(0.0f, 0.5f, 0.0f), 0.0f});
        runFrames(5);
    }
    void giveGold(std::int32_t gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    std::string shown(const engine::Handle<engine::Text>& text) { return text ? text->text() : "(gone)"; }

    std::int32_t reward = 0;
};

TEST_F(ParcourRun, CheckpointsCountOnceInAnyOrderTheLastReachedIsTheRespawnAndTheLastOpenOneWins) {
    engine::Handle<Parcour> course(start());
    EXPECT_EQ(shown(course->totalWaypoints), "2"); // three checkpoints
    EXPECT_EQ(shown(course->currentWaypoints), "0");
    EXPECT_TRUE(ui().respawnQuestPosition &&
                glm::distance(ui().respawnQuestPosition->position, onApron(-100, 0).position) < 1e-3f);
    EXPECT_LT(glm::distance(ui().nextQuestWaypoint->position, onApron(-100, 20).position), 1e-3f);

    reach(2); // out of order
    ride(onApron(-90, 50).position);
    reach(2); // through it again: nothing
    EXPECT_EQ(course->currentWaypointIndex, 1);
    EXPECT_LT(glm::distance(ui().respawnQuestPosition->position, onApron(-100, 60).position), 1e-3f);
    EXPECT_LT(glm::distance(ui().nextQuestWaypoint->position, onApron(-100, 40).position), 1e-3f);

    engine::GameObject& crate = activeScene().createObject("Crate"); // not the ridden bike: counts nothing
    crate.transform().setPosition(onApron(-100, 20).position + glm::vec3(0.0f, 1.0f, 0.0f));
    crate.addComponent<engine::BoxCollider>();
    crate.addComponent<engine::Rigidbody>();
    runFrames(5);
    EXPECT_EQ(course->currentWaypointIndex, 1);

    reach(0);
    EXPECT_EQ(shown(course->currentWaypoints), "2");
    EXPECT_LT(glm::distance(ui().respawnQuestPosition->position, onApron(-100, 20).position), 1e-3f);
    const engine::Handle<engine::Text> counter = course->currentWaypoints;
    reach(1);
    EXPECT_FALSE(course) << "a won course goes";
    EXPECT_FALSE(counter) << "and its interface with it";
    EXPECT_EQ(cash(), reward);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::Parcour)->completedLvls, std::vector<std::int32_t>{0});
    EXPECT_TRUE(ui().winPanel->activeSelf());
    EXPECT_FALSE(quests().isQuestRunning);
}

TEST_F(ParcourRun, TheSkipCostsOneGoldAfterTheCountdownGoesToTheNextIndexAndDoesNothingWithoutGold) {
    Parcour& course = start();
    giveGold(1);
    course.GetWaypointForGold(); // still counting down
    EXPECT_EQ(gold(), 1);
    runFrames(kCountdownFrames);

    reach(1); // out of order: the next index is 1, reached already, and the skip goes there all the same
    course.GetWaypointForGold();
    EXPECT_EQ(gold(), 0);
    EXPECT_LT(glm::distance(bike().transform().position(), onApron(-100, 40).position), 1e-3f);
    runFrames(25); // half the fade
    EXPECT_GT(course.buyText->alpha(), 0.2f);
    EXPECT_LT(course.button->alpha(), 0.8f);
    runFrames(100); // and back
    EXPECT_FLOAT_EQ(course.buyText->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(course.button->alpha(), 1.0f);

    ride(onApron(-90, 10).position);
    const glm::vec3 standing = bike().transform().position();
    course.GetWaypointForGold(); // no gold left
    runFrames(5);
    EXPECT_EQ(gold(), 0);
    EXPECT_LT(glm::distance(bike().transform().position(), standing), 0.1f);
    EXPECT_FLOAT_EQ(course.buyText->alpha(), 0.0f);
}

TEST_F(ParcourRun, ARestartPlaysTheCourseAfreshAndABikeResetGoesBackToTheLastCheckpoint) {
    start();
    runFrames(kCountdownFrames);
    reach(0);
    ride(onApron(-80, 30).position);
    ui().RestartTheBike();
    EXPECT_LT(glm::distance(bike().transform().position(), onApron(-100, 20).position), 1e-3f);

    ui().RestartChallangeLevel();
    runFrames(1);
    ASSERT_EQ(engine::findObjectsOfType<Parcour>().size(), 1u);
    Parcour& again = *engine::findObjectOfType<Parcour>();
    EXPECT_EQ(again.currentWaypointIndex, 0);
    EXPECT_LT(glm::distance(bike().transform().position(), onApron(-100, 0).position), 0.2f);
    EXPECT_EQ(engine::findObjectsOfType<engine::Canvas>().size(), 3u); // the ride's, the map's and one course's
}
