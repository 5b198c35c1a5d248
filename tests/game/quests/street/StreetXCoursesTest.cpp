// The authored street courses in the real world: every start on a road near its marker, every box
// on ground a bike reaches with nothing solid in the way, enough paying points to reach each
// target, and levels that ask for more points each second.
#include "../QuestWorld.h"

#include "engine/input/Input.h"
#include "game/core/Tags.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/street/StreetX.h"
#include "game/quests/street/StreetXBuilder.h"

#include <algorithm>
#include <limits>
#include <set>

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

namespace {

// A rider who takes the paying boxes in their authored order, following the line from each box to
// the next a little ahead of the bike, swerving round the penalty boxes on it and braking for the
// turn at each box: throttle, brake and steering through the engine's axes, as a game controller
// gives them.
class BoxRider {
public:
    static constexpr float kTopSpeed = 40.0f;   // m/s: what a rider dares between the blocks
    static constexpr float kTurnSpeed = 6.0f;   // through a right angle in a city street
    static constexpr float kDodgeSpeed = 15.0f; // while swerving round a penalty box
    static constexpr std::size_t kTurnsAhead = 3;
    static constexpr float kGrip = 6.0f;    // m/s^2 across a turn
    static constexpr float kBraking = 5.0f; // m/s^2 a bike keeps on the road
    static constexpr float kSteerPerDegree = 1.0f / 25.0f;
    static constexpr float kClearance = 4.5f; // from a penalty box's centre to the line ridden past it
    static constexpr float kWarning = 50.0f;  // how far ahead a penalty box is ridden round
    static constexpr float kPassed = 1.0f;    // a box this far behind the bike was missed

    explicit BoxRider(const StreetX& course) : course_(course), from_(flat(course.startPosition->position())) {}

    // The axes for this frame: steering, then throttle (1) or brake (-1).
    glm::vec2 steerAndThrottle(const BikeControl& bike) {
        const glm::vec2 at = flat(bike.transform().position());
        const glm::vec2 forward = glm::normalize(flat(bike.transform().forward()));
        const std::vector<glm::vec2> route = ahead(at);
        if (route.empty()) return {0.0f, -1.0f};
        const float speed = bike.speed / 2.7f;
        const glm::vec2 pursued = pursue(at, route, std::max(9.0f, 0.8f * speed));
        const glm::vec2 aim = dodge(at, pursued, route[0]);
        const glm::vec2 right(forward.y, -forward.x), to = glm::normalize(aim - at);
        const float error = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, forward)));
        // The turns at the next boxes decide how fast to go now (braking in time for each), and a
        // penalty box to ride round too.
        bool tooFast =
            speed > (aim == pursued ? kTopSpeed : kDodgeSpeed) || (std::fabs(error) > 30.0f && speed > kTurnSpeed);
        float distance = glm::distance(at, route[0]);
        glm::vec2 previous = from_;
        for (std::size_t k = 0; k + 1 < route.size() && k < kTurnsAhead; ++k) {
            const glm::vec2 in = route[k] - previous, out = route[k + 1] - route[k];
            const float turn = std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
            const float radius = 0.5f * std::min(glm::length(in), glm::length(out)) / std::max(turn, 1e-3f);
            const float arrive = std::clamp(std::sqrt(kGrip * radius), kTurnSpeed, kTopSpeed);
            tooFast = tooFast || speed * speed - arrive * arrive > 2.0f * kBraking * distance;
            distance += glm::length(out);
            previous = route[k];
        }
        return {std::clamp(error * kSteerPerDegree, -1.0f, 1.0f), tooFast ? -1.0f : 1.0f};
    }

private:
    static glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

    // The paying boxes still to take, in order; one taken or left behind moves the line on.
    std::vector<glm::vec2> ahead(const glm::vec2& at) {
        std::vector<glm::vec2> route;
        for (const auto& box : course_.pointBoxes) {
            if (!box || box->pointCount <= 0 || done_.count(box.get())) continue;
            const glm::vec2 p = flat(box->transform().position());
            const bool behind = glm::dot(p - at, p - from_) < 0.0f && glm::distance(p, at) > kPassed;
            if (box->collected || (route.empty() && behind)) {
                done_.insert(box.get());
                from_ = p;
                continue;
            }
            route.push_back(p);
        }
        return route;
    }

    // The point `lookahead` metres on along the line from the last box through the next ones.
    glm::vec2 pursue(const glm::vec2& at, const std::vector<glm::vec2>& route, float lookahead) const {
        glm::vec2 a = from_;
        for (const glm::vec2& b : route) {
            const glm::vec2 d = glm::normalize(b - a);
            const glm::vec2 onLine = a + d * std::max(0.0f, glm::dot(at - a, d));
            const float left = glm::distance(onLine, b);
            if (lookahead <= left) return onLine + d * lookahead;
            lookahead -= left;
            a = b;
        }
        return route.back();
    }

    // The aim moved beside the nearest penalty box on the way to the next paying box.
    glm::vec2 dodge(const glm::vec2& at, const glm::vec2& aim, const glm::vec2& next) const {
        const glm::vec2 line = glm::normalize(next - from_), side(line.y, -line.x);
        float nearest = kWarning;
        glm::vec2 moved = aim;
        for (const auto& box : course_.pointBoxes) {
            if (!box || box->collected || box->pointCount > 0) continue;
            const glm::vec2 p = flat(box->transform().position());
            const float along = glm::dot(p - at, line), across = glm::dot(p - from_, side);
            if (along <= 0.0f || along >= nearest || std::fabs(across) >= kClearance || glm::dot(next - p, line) < 0.0f)
                continue;
            nearest = along;
            moved = aim + side * (across - std::copysign(kClearance, across));
        }
        return moved;
    }

    const StreetX& course_;
    glm::vec2 from_;
    std::set<const PointBox*> done_;
};

} // namespace

class StreetXRides : public StreetXCourses {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFirstBike = 0;
    static constexpr int kFastestBike = 5;

    void SetUp() override {} // every ride loads a world of its own
    // Rides a task of the catalogue on a bike from its start, as the offer starts it; true when won.
    bool rideWins(int bikeIndex, std::size_t level, std::size_t task) {
        QuestWorld::SetUp();
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.bikeSaves = {BikeSaves(bikeIndex, true, true)};
        SaveSystem::SaveData(saves);
        loadWorld();
        quests().currentStreetXQuestData = &quests().streetXQuestData[level];
        LevelGM::modeIndex = 1;
        ui().EnableDisableQuestPanel(false, QuestType::StreetX, static_cast<std::int32_t>(task));
        ui().StartQuestEvent();
        runFrames(1, kFrame);
        bool won = false;
        if (StreetX* course = engine::findObjectOfType<StreetX>()) {
            BoxRider rider(*course);
            const float limit = course->maxTime + UI_GamePlayScene::kCountdownLength + 1.0f;
            for (float t = 0.0f; t < limit && !won && !ui().lostPanel->activeSelf(); t += kFrame) {
                const glm::vec2 axes = course->runTimer ? rider.steerAndThrottle(bike()) : glm::vec2(0.0f);
                engine->input().queueAxis("Horizontal", axes.x);
                engine->input().queueAxis("Vertical", axes.y);
                runFrames(1, kFrame);
                won = ui().winPanel->activeSelf();
            }
        }
        QuestWorld::TearDown();
        return won;
    }
};

// Bike 0 wins every run of the first two levels; the third level asks for more, and every run of it
// is won on bike 0 or on the fastest bike.
TEST_F(StreetXRides, ARiderFromBoxToBoxWinsTheFirstLevelsOnBikeZeroAndTheThirdOnAFasterBike) {
    for (std::size_t level = 0; level < catalogue.streetXQuestData.size(); ++level) {
        const std::size_t own = catalogue.streetXQuestData[level].tasks.size();
        for (std::size_t task = own - 3; task < own; ++task) {
            const bool last = level + 1 == catalogue.streetXQuestData.size();
            const bool won = rideWins(kFirstBike, level, task) || (last && rideWins(kFastestBike, level, task));
            EXPECT_TRUE(won) << "level " << level + 1 << " task " << task;
        }
    }
}
