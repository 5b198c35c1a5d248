// The authored drift courses against the real world: every start and checkpoint on ground a bike
// stands on, nothing solid in the way from one to the next, no climb a bike cannot ride, each
// course beside its marker, and a target that a level above asks more of.
#include "../QuestWorld.h"

#include "game/core/Tags.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/drift/DriftX.h"

#include <sstream>

namespace {

constexpr float kStandingTolerance = 1.0f; // metres between the authored height and the ground's
constexpr float kStep = 2.0f;              // metres between the samples along the way
constexpr float kSteepestRise = 0.8f;      // metres of climb within one step (about 22 degrees)
constexpr float kRiderHeight = 1.0f;       // above the ground, where the way must be clear
constexpr float kNearMarker = 80.0f;       // metres from the marker to the course's start

bool isGround(const std::string& tag) {
    return tag == Tags::Street || tag == Tags::Dirt || tag == Tags::Grass || tag == Tags::Sand;
}

} // namespace

class DriftXCourseContent : public QuestWorld {
protected:
    // The ground under `point`, as a failure when it is missing, not ground, or off its height.
    ::testing::AssertionResult groundAt(const glm::vec3& point, float& height, bool checkHeight) {
        const auto hit = groundUnder(point);
        if (!hit) return ::testing::AssertionFailure() << "nothing under " << describe(point);
        const std::string& tag = hit->collider->gameObject().tag();
        if (!isGround(tag))
            return ::testing::AssertionFailure()
                   << describe(point) << " is on '" << tag << "' (" << hit->collider->gameObject().name() << ")";
        if (checkHeight && std::fabs(hit->point.y - point.y) > kStandingTolerance)
            return ::testing::AssertionFailure() << "the ground under " << describe(point) << " is at " << hit->point.y;
        height = hit->point.y;
        return ::testing::AssertionSuccess();
    }

    // From one checkpoint to the next: ground all along, no step too high, nothing in the way.
    ::testing::AssertionResult rideable(const glm::vec3& from, const glm::vec3& to) {
        engine::PhysicsWorld& physics = activeScene().service<engine::PhysicsWorld>();
        const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / kStep));
        glm::vec3 last{0.0f};
        for (int i = 0; i <= steps; ++i) {
            glm::vec3 point = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
            float height = 0.0f;
            if (auto standing = groundAt(point, height, false); !standing) return standing;
            point.y = height + kRiderHeight;
            if (i > 0) {
                if (point.y - last.y > kSteepestRise)
                    return ::testing::AssertionFailure()
                           << "a climb of " << point.y - last.y << " m at " << describe(point);
                const glm::vec3 way = point - last;
                for (const engine::RaycastHit& hit : physics.raycastAll(last, glm::normalize(way), glm::length(way)))
                    if (!hit.collider->isTrigger() && !isBike(*hit.collider))
                        return ::testing::AssertionFailure()
                               << hit.collider->gameObject().name() << " in the way at " << describe(hit.point);
            }
            last = point;
        }
        return ::testing::AssertionSuccess();
    }

    bool isBike(const engine::Collider& collider) {
        return &collider.transform().root() == &GameManager::Instance().bikeSelector->transform().root();
    }
    static std::string describe(const glm::vec3& p) {
        std::ostringstream text;
        text << "(" << p.x << ", " << p.y << ", " << p.z << ")";
        return text.str();
    }

    QuestCatalogue catalogue = QuestCatalogue::load();
};

TEST_F(DriftXCourseContent, EveryCourseCanBeRiddenFromItsStartThroughEveryCheckpoint) {
    loadWorld();
    const DriftXQuestData& last = catalogue.driftXQuestData.back();
    for (std::size_t i = 0; i < last.tasks.size(); ++i) {
        const DriftXTask& task = last.tasks[i];
        SCOPED_TRACE("task " + std::to_string(i));
        EXPECT_LE(glm::distance(task.task.beginWaypoint.position, task.waypoint.position), kNearMarker);
        EXPECT_GE(task.task.checkpoints.size(), 5u) << "corners enough to drift through";
        float height = 0.0f;
        EXPECT_TRUE(groundAt(task.task.beginWaypoint.position, height, true)) << "start";
        glm::vec3 from = task.task.beginWaypoint.position;
        for (std::size_t c = 0; c < task.task.checkpoints.size(); ++c) {
            const glm::vec3 to = task.task.checkpoints[c].position;
            EXPECT_TRUE(groundAt(to, height, true)) << "checkpoint " << c;
            EXPECT_TRUE(rideable(from, to)) << "to checkpoint " << c;
            from = to;
        }
    }
}

TEST_F(DriftXCourseContent, EachLevelAsksForMoreDriftPointsThanTheOneBefore) {
    const auto& levels = catalogue.driftXQuestData;
    for (std::size_t l = 1; l < levels.size(); ++l)
        for (std::size_t i = levels[l - 1].tasks.size(); i < levels[l].tasks.size(); ++i)
            EXPECT_GT(levels[l].tasks[i].maxPoints, levels[l - 1].tasks.back().maxPoints) << "level " << l + 1;
}

// Each course run for real: the bike put down on the ground at each checkpoint in turn reaches it,
// and the last one settles the run (lost here, with nothing scored).
TEST_F(DriftXCourseContent, EveryCheckpointOfEveryCourseIsReachedByTheBikeStandingThere) {
    loadWorld();
    LevelGM::modeIndex = 1;
    quests().currentDriftXQuestData = &quests().driftXQuestData.back();
    const std::vector<DriftXTask>& tasks = quests().currentDriftXQuestData->tasks;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE("task " + std::to_string(i));
        ui().EnableDisableQuestPanel(true, QuestType::DriftX, static_cast<std::int32_t>(i));
        ui().StartQuestEvent();
        runFrames(1);
        const DriftX* run = engine::findObjectOfType<DriftX>();
        ASSERT_TRUE(run);
        EXPECT_EQ(run->totalCheckpoint->text(), std::to_string(tasks[i].task.checkpoints.size()))
            << "the start not counted";
        for (std::size_t c = 0; c < tasks[i].task.checkpoints.size(); ++c) {
            ASSERT_EQ(run->currentWaypointIndex, static_cast<std::int32_t>(c));
            const glm::vec3 at = tasks[i].task.checkpoints[c].position;
            const auto ground = groundUnder(at);
            ASSERT_TRUE(ground);
            moveBike({at.x, ground->point.y, at.z}, tasks[i].task.checkpoints[c].yaw);
        }
        EXPECT_FALSE(engine::findObjectOfType<DriftX>()) << "the last checkpoint ends the run";
        EXPECT_TRUE(ui().lostPanel->activeSelf());
        ui().ResumeMenu();
    }
}
