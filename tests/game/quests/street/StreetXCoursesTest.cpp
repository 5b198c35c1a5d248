// The authored street courses in the real world: every start on a road near its marker, every box
// on ground a bike reaches with nothing solid in the way, enough paying points to reach each
// target, and levels that ask for more points each second.
#include "../QuestWorld.h"

#include "game/core/Tags.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/street/StreetXBuilder.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kStandingTolerance = 1.0f; // metres between the authored height and the ground's
constexpr float kNearTheMarker = 40.0f;    // a run starts where its offer was taken
// What a bike passing through a box sweeps: above the kerbs, as wide as the box's volume.
constexpr float kPassageRadius = 0.5f * StreetXBuilder::kTriggerWidth;
constexpr float kPassageHeight = kPassageRadius + 0.4f;

} // namespace

class StreetXCourses : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        loadWorld();
    }

    ::testing::AssertionResult reachable(const glm::vec3& point, bool roadOnly) {
        const auto hit = groundUnder(point);
        if (!hit) return ::testing::AssertionFailure() << "nothing under it";
        const std::string& tag = hit->collider->gameObject().tag();
        const bool road = tag == Tags::Street || tag == Tags::Dirt;
        if (!(road || (!roadOnly && (tag == Tags::Grass || tag == Tags::Sand))))
            return ::testing::AssertionFailure() << "on '" << tag << "' (" << hit->collider->gameObject().name() << ")";
        if (std::fabs(hit->point.y - point.y) > kStandingTolerance)
            return ::testing::AssertionFailure() << "the ground is at " << hit->point.y;
        engine::PhysicsWorld& physics = activeScene().service<engine::PhysicsWorld>();
        const engine::Transform& bikes = GameManager::Instance().bikeSelector->transform().root();
        for (engine::Collider* in :
             physics.overlapSphere(point + glm::vec3(0.0f, kPassageHeight, 0.0f), kPassageRadius))
            if (&in->transform().root() != &bikes)
                return ::testing::AssertionFailure() << "in the way: " << in->gameObject().name();
        return ::testing::AssertionSuccess();
    }

    QuestCatalogue catalogue = QuestCatalogue::load();
};

TEST_F(StreetXCourses, EveryStartIsOnARoadByItsMarkerAndEveryBoxOnGroundABikeRidesThrough) {
    for (const StreetXQuestData& level : catalogue.streetXQuestData)
        for (std::size_t i = 0; i < level.tasks.size(); ++i) {
            const StreetXTask& task = level.tasks[i];
            SCOPED_TRACE("level " + std::to_string(level.targetLvl) + " task " + std::to_string(i));
            const glm::vec3 start = task.task.startPosition.position;
            EXPECT_TRUE(reachable(start, true)) << "start";
            EXPECT_LT(glm::distance(start, task.waypoint.position), kNearTheMarker);
            for (std::size_t b = 0; b < task.task.boxes.size(); ++b)
                EXPECT_TRUE(reachable(task.task.boxes[b].position, false)) << "box " << b;
        }
}

TEST_F(StreetXCourses, EveryTargetCanBeReachedAndEachLevelAsksMorePointsASecond) {
    float easiestBefore = 0.0f;
    for (const StreetXQuestData& level : catalogue.streetXQuestData) {
        float easiest = std::numeric_limits<float>::max(), hardest = 0.0f;
        for (std::size_t i = level.tasks.size() - 3; i < level.tasks.size(); ++i) { // the level's own tasks
            const StreetXTask& task = level.tasks[i];
            std::int32_t paying = 0, penalties = 0;
            for (const StreetXCourse::Box& box : task.task.boxes) (box.points > 0 ? paying : penalties) += box.points;
            EXPECT_GE(paying, static_cast<std::int32_t>(task.maxPoints))
                << "level " << level.targetLvl << " task " << i;
            EXPECT_LT(penalties, 0) << "every course has boxes to keep away from";
            const float rate = task.maxPoints / task.maxTime;
            easiest = std::min(easiest, rate);
            hardest = std::max(hardest, rate);
        }
        EXPECT_GT(easiest, easiestBefore) << "level " << level.targetLvl;
        easiestBefore = hardest;
    }
}
