// Every challenge of the first level, of every type, played from its marker on a fresh save and
// won: a course run by riding into its marker, starting it and standing the bike in each
// checkpoint or paying box in turn (as the script's `spawn` does); a drift given its points and a
// spot given the best measure through their hooks. Once the last first-level task of a type is won,
// its second level's markers stand where that level's open tasks are authored.
#include "QuestWorld.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/QuestLabels.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/drift/DriftX.h"
#include "game/quests/spots/JumpX.h"
#include "game/quests/spots/SpeedCamera.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kCountdownFrames = 200; // the 3-2-1-GO at 0.02 s a frame, with room
constexpr int kMostMoves = 60;        // far more checkpoints and boxes than any course has
constexpr float kSamePlace = 0.01f;

} // namespace

class EveryMarker : public QuestWorld, public ::testing::WithParamInterface<QuestType> {
protected:
    QuestType type() const { return GetParam(); }

    bool won(std::int32_t questIndex) {
        const std::vector<std::int32_t> done = SaveSystem::GetQuestSavesByType(type())->completedLvls;
        return std::find(done.begin(), done.end(), questIndex) != done.end();
    }

    // Into the marker, START, the countdown, then on to what the course still asks for until it is
    // settled.
    void rideCourse(Quest& marker) {
        const std::int32_t questIndex = marker.questIndex;
        moveBike(marker.transform().position());
        ASSERT_TRUE(ui().questPanel->activeSelf());
        ASSERT_EQ(ui()._type, type());
        ASSERT_EQ(ui()._currentQuestIndex, questIndex);
        ui().StartQuestEvent();
        runFrames(kCountdownFrames);
        for (int move = 0; move < kMostMoves; ++move) {
            auto* course = engine::findObjectOfType<ReportedCourse>();
            if (!course || !quests().isQuestRunning) break;
            if (auto* drift = dynamic_cast<DriftX*>(course)) drift->currentScore = drift->maxScore;
            const CourseStatus status = course->courseStatus();
            // The one shown next where a course shows one at a time, else the first not reached.
            auto open =
                std::find_if(status.checkpoints.begin(), status.checkpoints.end(),
                             [](const CourseStatus::Checkpoint& gate) { return gate.active && !gate.completed; });
            if (open == status.checkpoints.end())
                open = std::find_if(status.checkpoints.begin(), status.checkpoints.end(),
                                    [](const CourseStatus::Checkpoint& gate) { return !gate.completed; });
            const auto paying = std::find_if(status.boxes.begin(), status.boxes.end(),
                                             [](const CourseStatus::Box& box) { return box.points > 0; });
            if (open != status.checkpoints.end()) moveBike(open->position);
            else if (paying != status.boxes.end()) moveBike(paying->position);
            else break;
        }
        EXPECT_FALSE(quests().isQuestRunning) << "task " << questIndex;
        EXPECT_TRUE(ui().winPanel->activeSelf()) << "task " << questIndex;
        ui().OnPressContinueButton();
    }

    // A pass or a jump measured past the level's best tier.
    void settleSpot(Quest& marker) {
        if (auto* camera = marker.getComponent<SpeedCamera>()) {
            for (const auto& tier : quests().currentSpeedCameraQuestData->rewards)
                camera->currentSpeed = std::max(camera->currentSpeed, static_cast<float>(tier.maxSpeed));
            camera->CloseEvent();
        } else if (auto* jump = marker.getComponent<JumpX>()) {
            for (const auto& tier : quests().currentJumpXQuestData->rewards)
                jump->maxDistanceInAIR = std::max(jump->maxDistanceInAIR, tier.maxDistance);
            jump->CloseEvent();
        }
        runFrames(1);
    }

    // The authored positions of `level`'s tasks that are still open, by task index.
    template <class Levels> std::map<std::int32_t, glm::vec3> openTasks(const Levels& levels, int level) {
        std::map<std::int32_t, glm::vec3> open;
        const auto& tasks = levels.at(static_cast<std::size_t>(level - 1)).tasks;
        for (std::size_t i = 0; i < tasks.size(); ++i)
            if (!won(static_cast<std::int32_t>(i))) open[static_cast<std::int32_t>(i)] = tasks[i].waypoint.position;
        return open;
    }
    std::map<std::int32_t, glm::vec3> openTasks(int level) {
        switch (type()) {
        case QuestType::TimeTrial: return openTasks(quests().timerQuestData, level);
        case QuestType::Parcour: return openTasks(quests().parcourQuestData, level);
        case QuestType::StreetX: return openTasks(quests().streetXQuestData, level);
        case QuestType::DriftX: return openTasks(quests().driftXQuestData, level);
        case QuestType::SpeedCamera: return openTasks(quests().speedCameraQuestData, level);
        case QuestType::JumpX: return openTasks(quests().jumpXQuestData, level);
        }
        return {};
    }

    void expectMarkersAt(const std::map<std::int32_t, glm::vec3>& expected) {
        std::map<std::int32_t, glm::vec3> placed;
        for (Quest* quest : markers(type())) placed[quest->questIndex] = quest->transform().position();
        ASSERT_EQ(placed.size(), expected.size());
        for (const auto& [index, position] : expected) {
            ASSERT_TRUE(placed.count(index)) << "task " << index;
            EXPECT_LT(glm::distance(placed[index], position), kSamePlace) << "task " << index;
        }
    }
};

TEST_P(EveryMarker, OfTheFirstLevelLeadsToAWinAndTheLastWinMarksTheSecondLevel) {
    loadWorld();
    LevelGM::modeIndex = 1;
    const std::map<std::int32_t, glm::vec3> first = openTasks(1);
    ASSERT_FALSE(first.empty());
    expectMarkersAt(first);
    for (const auto& [questIndex, position] : first) {
        ASSERT_EQ(SaveSystem::GetQuestSavesByType(type())->currentLvl, 1);
        const std::vector<Quest*> open = markers(type());
        const auto marker = std::find_if(open.begin(), open.end(),
                                         [index = questIndex](Quest* quest) { return quest->questIndex == index; });
        ASSERT_NE(marker, open.end()) << "task " << questIndex;
        if (IsCourseType(type())) rideCourse(**marker);
        else settleSpot(**marker);
        EXPECT_TRUE(won(questIndex)) << "task " << questIndex;
    }
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(type())->currentLvl, 2);
    expectMarkersAt(openTasks(2));
    EXPECT_FALSE(markers(type()).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryType, EveryMarker, ::testing::ValuesIn(AllQuestTypes),
                         [](const ::testing::TestParamInfo<QuestType>& type) {
                             return std::string(QuestTypeName(type.param));
                         });
