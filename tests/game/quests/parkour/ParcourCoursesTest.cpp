// The authored parkour courses on the real world: each is won by spawning onto its checkpoints in
// turn, every checkpoint holds the bike up where it stands, and the moving props go back to where
// they began when the bike is reset.
#include "../QuestWorld.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/parkour/Parcour.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr int kCountdownFrames = 200; // past the 3.5 s countdown at 0.02 s a frame
constexpr int kSettleFrames = 40;
constexpr float kBikeAboveGround = 1.0f; // where the bike's origin rests at most above its wheels' ground
constexpr float kLift = 0.5f;            // spawned this far above the point, as the script verb does

} // namespace

class ParcourCourses : public QuestWorld {
protected:
    // Every authored task: the last level's set lists the tasks of all the levels before it too.
    const std::vector<ParcourTask>& allTasks() { return quests().parcourQuestData.back().tasks; }

    // The course of the task as it is built, before its first frame.
    Parcour& build(std::int32_t index) {
        quests().currentParcourQuestData = &quests().parcourQuestData.back();
        ui()._type = QuestType::Parcour;
        ui()._currentQuestIndex = index;
        quests().DisableQuestWaypoints();
        quests().RunParcourEvent(index);
        return *engine::findObjectOfType<Parcour>();
    }
    Parcour& run(std::int32_t index) {
        Parcour& parcour = build(index);
        runFrames(kCountdownFrames);
        return parcour;
    }
    void spawnOnto(const QuestPlace& place) {
        BikePlacement::Place(bike().transform(), {place.position + glm::vec3(0.0f, kLift, 0.0f), place.yaw});
        runFrames(kSettleFrames);
    }
};

TEST_F(ParcourCourses, EveryCourseIsWonThroughItsCheckpointsEachHoldingTheBikeUp) {
    loadWorld();
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(allTasks().size()); ++index) {
        SCOPED_TRACE("task " + std::to_string(index));
        const ParcourCourse& course = allTasks()[index].task;
        engine::Handle<Parcour> parcour(run(index));
        const std::int32_t cashBefore = cash();
        for (std::size_t i = 0; i < course.checkpoints.size(); ++i) {
            SCOPED_TRACE("checkpoint " + std::to_string(i));
            const QuestPlace& checkpoint = course.checkpoints[i];
            spawnOnto(checkpoint);
            const glm::vec3 at = bike().transform().position();
            EXPECT_GE(at.y, checkpoint.position.y - 0.05f);
            EXPECT_LE(at.y, checkpoint.position.y + kBikeAboveGround);
            EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(checkpoint.position.x, checkpoint.position.z)),
                      1.0f);
            EXPECT_FALSE(bike().crash);
            if (i + 1 < course.checkpoints.size()) {
                ASSERT_TRUE(parcour) << "won before its last checkpoint";
                EXPECT_EQ(parcour->currentWaypointIndex, static_cast<std::int32_t>(i + 1));
            }
        }
        EXPECT_FALSE(parcour) << "the course stays after its last checkpoint";
        EXPECT_GT(cash(), cashBefore);
        const std::vector<std::int32_t> won = SaveSystem::GetQuestSavesByType(QuestType::Parcour)->completedLvls;
        EXPECT_NE(std::find(won.begin(), won.end(), index), won.end());
    }
}

TEST_F(ParcourCourses, EveryMovingPropGoesBackWhenTheBikeIsReset) {
    loadWorld();
    std::size_t coursesWithProps = 0;
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(allTasks().size()); ++index) {
        SCOPED_TRACE("task " + std::to_string(index));
        Parcour& parcour = build(index);
        if (!parcour.moveObjects.empty()) ++coursesWithProps;
        std::vector<std::pair<glm::vec3, glm::quat>> began;
        for (const auto& prop : parcour.moveObjects)
            began.emplace_back(prop->transform().position(), prop->transform().rotation());
        runFrames(kCountdownFrames);
        spawnOnto(allTasks()[index].task.checkpoints.front());
        runFrames(100);
        for (std::size_t i = 0; i < began.size(); ++i) {
            const engine::Transform& prop = parcour.moveObjects[i]->transform();
            EXPECT_TRUE(glm::distance(prop.position(), began[i].first) > 0.5f ||
                        std::abs(glm::dot(prop.rotation(), began[i].second)) < 0.99f)
                << "prop " << i << " stood still";
        }
        ui().RestartTheBike();
        for (std::size_t i = 0; i < began.size(); ++i) {
            const engine::Transform& prop = parcour.moveObjects[i]->transform();
            EXPECT_LT(glm::distance(prop.position(), began[i].first), 1e-4f) << "prop " << i;
            EXPECT_GT(std::abs(glm::dot(prop.rotation(), began[i].second)), 0.9999f) << "prop " << i;
        }
        const glm::vec3 respawn = parcour.currentWaypoint->position();
        EXPECT_LT(glm::distance(bike().transform().position(), respawn), 0.01f); // on the last checkpoint
        engine::destroy(parcour.gameObject());
        runFrames(1);
    }
    EXPECT_GE(coursesWithProps, 5u);
}
