// Street runs on the flat test track: a course of a few boxes, started through the quest manager
// with a level of its own, ridden into by the real bike. The points, their share and bar, the
// win the moment the target is reached (paid once), the losses by the clock and by the last
// paying box, the penalty boxes, the seconds bought for gold and the interface that goes with
// the course.
#include "game/quests/street/StreetX.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldText.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "game/core/LevelGM.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/QuestsManager.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"
#include "support/RideFixture.h"

namespace {

// An odd sum that no other part of these tests uses, so a balance equal to it can only be this
// level's single payment.
constexpr std::int32_t kReward = 1700;
// A tenth of a second past the countdown, enough for the clock to be running while it has used up
// hardly any of the course's time.
constexpr float kAfterCountdown = UI_GamePlayScene::kCountdownLength + 0.1f;

// Boxes to the side of the bike's path at the start, each alone in its own stretch of the track.
const glm::vec3 kFirst{0.0f, 0.0f, 40.0f}, kSecond{0.0f, 0.0f, 80.0f}, kPenalty{30.0f, 0.0f, 40.0f};

} // namespace

// Builds a one-level catalogue in code and drives the course it makes. The course is read directly
// through its fields, the money through the saves and the outcome through the panels of the ride
// interface.
class StreetXRun : public RideFixture {
protected:
    // LevelGM::modeIndex is static and outlives a test, so it is remembered before the track
    // starts and put back in TearDown. Without that, a mode set during one test would carry over
    // into the next.
    void SetUp() override {
        RideFixture::SetUp();
        modeIndex_ = LevelGM::modeIndex;
        startTrack();
        runFrames(1);
    }
    void TearDown() override {
        LevelGM::modeIndex = modeIndex_;
        RideFixture::TearDown();
    }

    // Starts task 0 of a street level made of these boxes, as the ride interface would.
    StreetX& run(float target, float seconds, std::vector<StreetXCourse::Box> boxes) {
        // The catalogue holds a single level with a single task, so index 0 is the one valid
        // choice wherever a test or the manager asks for a task.
        StreetXQuestData level;
        level.targetLvl = 1;
        level.reward = kReward;
        StreetXTask& task = level.tasks.emplace_back();
        task.maxPoints = target;
        task.maxTime = seconds;
        task.task.startPosition = {{0.0f, 0.0f, 0.0f}, 0.0f};
        task.task.boxes = std::move(boxes);
        QuestCatalogue catalogue;
        catalogue.streetXQuestData = {level};
        QuestsManager& quests = QuestsManager::Instance();
        // The order counts. The catalogue goes in first, then the current data set is picked, and
        // the bike's transform and the quest type are set, all before RunStreetEvent starts the
        // course.
        quests.setCatalogue(std::move(catalogue));
        quests.GetCurrentDataSetByQuestTypeLvl();
        quests.playerTransform = bike().transform();
        UI_GamePlayScene::Instance()._type = QuestType::StreetX;
        quests.RunStreetEvent(0);
        // The course is found by type in the scene, as nothing is taken back from RunStreetEvent.
        // The reference that run returns is good only while the course exists: a win removes it,
        // so after a win a test may read the panels and saves but not the course.
        StreetX* course = engine::findObjectOfType<StreetX>();
        EXPECT_NE(course, nullptr);
        runFrames(1);
        return *course;
    }
    // The paying boxes hold 100 points together, which decides what a target means here: 100 needs
    // both of them, while 120 or 200 can't be reached. The boxes keep this order in pointBoxes, so
    // index 0 is the first paying box and index 2 the penalty.
    StreetX& standardRun(float target, float seconds = 60.0f) {
        return run(target, seconds, {{kFirst, 50}, {kSecond, 50}, {kPenalty, -20}});
    }
    // Rides into a box: the bike put down in it, at rest, for a few physics steps.
    void rideInto(const glm::vec3& box) {
        // Placing the bike instead of driving it keeps the cost down to 0.1 s of course time a
        // box, and no other box is touched on the way. At a fixed step of 0.02 s that is about
        // five physics steps, in which the trigger contact is found.
        BikePlacement::Place(bike().transform(), {box, 0.0f});
        ride(0.1f);
    }
    // An empty handle counts as a panel that isn't showing.
    bool shows(const engine::Handle<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
    // A missing text gives a readable mismatch in the test output instead of a read through an
    // empty handle.
    std::string textOf(const engine::Handle<engine::Text>& text) { return text ? text->text() : "(none)"; }
    // Both balances are fetched from the save system at the moment of the check, so they include
    // whatever the last step or click has stored.
    std::int32_t cash() { return SaveSystem::CreateOrGetSaves().currency_dollars; }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    UI_GamePlayScene& ui() { return UI_GamePlayScene::Instance(); }

private:
    std::int32_t modeIndex_ = 0;
};

TEST_F(StreetXRun, SetUpShowsTheTargetCountsOnlyPayingBoxesAndLabelsEveryBox) {
    // 100.9 tells truncation from rounding, which would give 101. The text and the slider below
    // have to follow the truncated number as well.
    StreetX& course = standardRun(100.9f, 42.0f);
    EXPECT_EQ(course.targetPoints, 100) << "the target is truncated";
    // The penalty box stays out of this count because the run is lost when the count gets to zero
    // below the target.
    EXPECT_EQ(course.pointBoxCount, 2);
    EXPECT_FLOAT_EQ(course.currentTime, 42.0f);
    EXPECT_EQ(textOf(course.maxScoreText), "100");
    EXPECT_EQ(textOf(course.procentScoreText), "0");
    // Still the full time: the frame run since the start belongs to the countdown, in which the
    // clock stands.
    EXPECT_EQ(textOf(course.timerText), "42.00");
    EXPECT_FLOAT_EQ(course.pointSlider->maxValue(), 100.0f);
    EXPECT_TRUE(QuestsManager::Instance().isQuestRunning);
    EXPECT_LT(glm::distance(bike().transform().position(), glm::vec3(0.0f)), 1.0f) << "the bike is on the start";
    std::vector<std::string> labels;
    for (const auto& box : course.pointBoxes)
        labels.push_back(box->gameObject().getComponentInChildren<engine::WorldText>()->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"+50", "+50", "-20"}));
    // The status lists the boxes in the order the task gave them, so index 2 is the penalty box
    // with its sign kept.
    const CourseStatus status = course.courseStatus();
    ASSERT_EQ(status.boxes.size(), 3u);
    EXPECT_EQ(status.boxes[2].position, kPenalty);
    EXPECT_EQ(status.boxes[2].points, -20);
}

TEST_F(StreetXRun, BoxesTakenDuringTheCountdownCountAndTheTargetWinsOnceTheClockRuns) {
    StreetX& course = standardRun(100.0f);
    // Two rides of 0.1 s fit inside the countdown. The points are added at once, 50 + 50 = 100,
    // but the win has to wait for the clock.
    rideInto(kFirst);
    rideInto(kSecond);
    EXPECT_EQ(course.currentPointCount, 100);
    EXPECT_EQ(textOf(course.scoreText), "100");
    EXPECT_EQ(textOf(course.procentScoreText), "100");
    EXPECT_FLOAT_EQ(course.pointSlider->value(), 100.0f);
    EXPECT_FALSE(shows(ui().winPanel)) << "nothing is settled during the countdown";

    // No further box is taken here, so the win must come from the course looking at its points
    // once the clock runs, not just from a box being hit.
    ride(kAfterCountdown);
    EXPECT_TRUE(shows(ui().winPanel));
    EXPECT_EQ(cash(), kReward);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::StreetX)->completedLvls, std::vector<std::int32_t>{0});
    EXPECT_FALSE(QuestsManager::Instance().isQuestRunning);
    EXPECT_EQ(engine::findObjectOfType<StreetX>(), nullptr) << "a won course goes";
    for (engine::GameObject* object : activeScene().objects())
        EXPECT_NE(object->name(), "streetXHud") << "and its interface with it";
    // Another second of frames would show a reward that is paid again on a later frame.
    ride(1.0f);
    EXPECT_EQ(cash(), kReward) << "paid once";
}

TEST_F(StreetXRun, TheBoxThatReachesTheTargetWinsOnceAndPaysOnce) {
    StreetX& course = standardRun(100.0f);
    ride(kAfterCountdown);
    rideInto(kFirst);
    // 50 of 100 points leaves the run open. The clock is already going, so this time the second
    // box itself settles the win.
    EXPECT_TRUE(course.runTimer);
    rideInto(kSecond);
    EXPECT_TRUE(shows(ui().winPanel));
    EXPECT_EQ(cash(), kReward);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::StreetX)->completedLvls.size(), 1u);
}

TEST_F(StreetXRun, ABoxTouchedAgainBeforeItGoesPaysOnceAndOnlyABikeTakesIt) {
    // 200 points are out of reach on this course, so no win can end the run between the checks.
    StreetX& course = standardRun(200.0f);
    PointBox& box = *course.pointBoxes[0];
    // The crate has a collider and a rigidbody, so physics treats it as a moving body like the
    // bike. It starts 1.5 m above the first box's position and falls towards it.
    engine::GameObject& crate = activeScene().createObject("Crate");
    crate.transform().setPosition(kFirst + glm::vec3(0.0f, 1.5f, 0.0f));
    crate.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.0f));
    crate.addComponent<engine::Rigidbody>();
    ride(0.3f);
    EXPECT_EQ(course.currentPointCount, 0) << "a crate takes nothing";
    // The rest of the test needs this box untaken, so it stops here if the crate has used it up.
    ASSERT_FALSE(box.collected);

    // The handler is given the bike's own collider by hand, which puts both contacts in the same
    // frame with no physics step between them. Without a guard in the box this would give 100
    // points and bring the paying count down to 0.
    auto* body = bike().getComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    box.onTriggerEnter(*body); // two contacts in one frame, before the box is gone
    box.onTriggerEnter(*body);
    EXPECT_EQ(course.currentPointCount, 50);
    EXPECT_EQ(course.pointBoxCount, 1);
    ride(0.1f);
    EXPECT_EQ(course.courseStatus().boxes.size(), 2u);
    EXPECT_EQ(course.courseStatus().reached, 1);
}

// The points stay between 0 and the target; a penalty box uses up no paying box's place, so the
// run ends lost only once every paying box is taken.
TEST_F(StreetXRun, PenaltiesStopAtZeroAndTheLastPayingBoxBelowTheTargetLoses) {
    // 120 is more than the 100 points on offer, so taking both paying boxes is bound to fall
    // short.
    StreetX& course = standardRun(120.0f);
    ride(kAfterCountdown);
    rideInto(kPenalty);
    // 0 - 20 is held at 0. If the debt were kept, the two paying boxes would later bring the
    // points to 80 and not 100.
    EXPECT_EQ(course.currentPointCount, 0);
    EXPECT_EQ(course.pointBoxCount, 2);
    rideInto(kFirst);
    // 50 / 120 is 41.67 percent, and the fraction is cut off, not rounded up to 42.
    EXPECT_EQ(textOf(course.procentScoreText), "41");
    EXPECT_EQ(course.pointBoxCount, 1);
    EXPECT_FALSE(shows(ui().lostPanel)) << "a paying box is still there";
    rideInto(kSecond);
    EXPECT_TRUE(shows(ui().lostPanel));
    EXPECT_EQ(course.currentPointCount, 100);
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(SaveSystem::GetQuestSavesByType(QuestType::StreetX)->completedLvls.empty());
    EXPECT_EQ(engine::findObjectOfType<StreetX>(), &course) << "a lost course stays until restart or leave";
}

TEST_F(StreetXRun, PointsAreHeldBetweenZeroAndTheTargetAndShownAsAWholeShare) {
    // The hits are applied in order and the limits hold after each one: -20 then 30 ends at 30,
    // not 10, and 80 then 80 ends at 100, not 160. The share is cut to a whole number, so 1 of 3
    // shows 33.
    const struct {
        float target;
        std::vector<std::int32_t> hits;
        std::int32_t points;
        const char* share;
    } cases[] = {
        {200.0f, {30}, 30, "15"},      {200.0f, {-20, 30}, 30, "15"}, {100.0f, {80, 80}, 100, "100"},
        {100.0f, {80, -50}, 30, "30"}, {3.0f, {1}, 1, "33"},
    };
    // The loop runs no frames and the countdown is still on, so a case that reaches its target
    // can't end the run and remove the course. The target is written straight into the course for
    // each case.
    StreetX& course = standardRun(0.0f);
    for (const auto& c : cases) {
        course.targetPoints = static_cast<std::int32_t>(c.target);
        course.currentPointCount = 0;
        for (std::int32_t hit : c.hits) course.AddPoints(hit);
        EXPECT_EQ(course.currentPointCount, c.points) << c.target;
        EXPECT_EQ(textOf(course.procentScoreText), c.share) << c.target;
    }
}

TEST_F(StreetXRun, ATargetOfNothingShowsNoShareAndIsWonWhenTheClockStarts) {
    // 0.5 is truncated to 0, which would make the share a division by zero. The text has to stay
    // at 0 even after a box is taken.
    StreetX& course = run(0.5f, 30.0f, {{kFirst, 50}});
    EXPECT_EQ(course.targetPoints, 0);
    rideInto(kFirst);
    EXPECT_EQ(textOf(course.procentScoreText), "0");
    EXPECT_FALSE(shows(ui().winPanel));
    // No points already meet a target of 0, so the win comes as soon as the clock runs.
    ride(kAfterCountdown);
    EXPECT_TRUE(shows(ui().winPanel));
}

TEST_F(StreetXRun, TheClockRunningOutLosesAndALostCourseTakesNoMorePoints) {
    StreetX& course = standardRun(100.0f, 2.0f);
    ride(UI_GamePlayScene::kCountdownLength + 1.0f);
    EXPECT_NEAR(course.currentTime, 1.0f, 0.1f);
    // Five characters is the width of a text like 42.00, so the seconds keep two digits even with
    // about one second left.
    EXPECT_EQ(textOf(course.timerText).size(), 5u) << textOf(course.timerText);
    EXPECT_FALSE(shows(ui().lostPanel));
    // 1.0 + 1.2 s is past the 2 s allowed. The text then ends as a bare 0, not as a padded time.
    ride(1.2f);
    EXPECT_TRUE(shows(ui().lostPanel));
    EXPECT_EQ(textOf(course.timerText), "0");
    EXPECT_FALSE(course.runTimer);
    EXPECT_FALSE(QuestsManager::Instance().isQuestRunning);
    // The lost course is still in the scene. These two boxes would be worth exactly the 100 points
    // of the target, so a course that still counted would show it here.
    rideInto(kFirst);
    rideInto(kSecond);
    EXPECT_EQ(course.currentPointCount, 0);
    EXPECT_FALSE(shows(ui().winPanel));
    EXPECT_EQ(cash(), 0);
}

TEST_F(StreetXRun, SecondsCostOneGoldEachOnlyWhileTheClockRunsAndNeedGold) {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // saves is a copy, so the gold counts only after it is handed back to the save system, which
    // is done before the course starts. Two gold pays for exactly two purchases.
    saves.currency_gold = 2;
    SaveSystem::SaveData(saves);
    StreetX& course = standardRun(100.0f, 20.0f);
    engine::Button* offer = course.button->getComponent<engine::Button>();
    ASSERT_NE(offer, nullptr);
    offer->click();
    EXPECT_EQ(gold(), 2) << "nothing during the countdown";
    EXPECT_FLOAT_EQ(course.currentTime, 20.0f);

    ride(kAfterCountdown);
    const float before = course.currentTime;
    // Two clicks take 2 gold and add 10 seconds, so one gold buys 5. No frame runs between the
    // clicks, so the clock stands still and the tolerance can be tiny.
    offer->click();
    offer->click();
    EXPECT_EQ(gold(), 0);
    EXPECT_NEAR(course.currentTime, before + 10.0f, 1e-4f);
    // With no gold left, the click must change neither the balance nor the time.
    offer->click();
    EXPECT_EQ(gold(), 0);
    EXPECT_NEAR(course.currentTime, before + 10.0f, 1e-4f);
    // The message takes the button's place: after 1 s it is fully visible and the button faded
    // out, and at 2.1 s the two have changed back.
    ride(1.0f);
    EXPECT_NEAR(course.buyText->color().a, 1.0f, 0.05f) << "the message shows after a purchase";
    EXPECT_NEAR(course.button->alpha(), 0.0f, 0.05f);
    ride(1.1f);
    EXPECT_NEAR(course.buyText->color().a, 0.0f, 0.05f);
    EXPECT_NEAR(course.button->alpha(), 1.0f, 0.05f);
}

TEST_F(StreetXRun, ARestartRemovesTheLostCourseAndStartsAFreshOne) {
    StreetX& lost = standardRun(100.0f, 1.0f);
    // The lost run is given 50 points and a missing box, so the zero points and three boxes of the
    // new course prove a real fresh start.
    rideInto(kFirst);
    ride(kAfterCountdown + 1.2f);
    ASSERT_TRUE(shows(ui().lostPanel));
    // run() starts the event directly, so the index that the restart goes by is set by hand.
    ui()._currentQuestIndex = 0;
    ui().RestartChallangeLevel();
    ride(0.1f);
    StreetX* fresh = engine::findObjectOfType<StreetX>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, &lost);
    EXPECT_EQ(engine::findObjectsOfType<StreetX>().size(), 1u);
    EXPECT_EQ(fresh->currentPointCount, 0);
    EXPECT_EQ(fresh->pointBoxCount, 2);
    EXPECT_EQ(fresh->courseStatus().boxes.size(), 3u);
    EXPECT_FLOAT_EQ(fresh->currentTime, 1.0f);
    int huds = 0;
    // The comparison adds 0 or 1, so huds counts the interfaces. A second one would mean that the
    // lost course left its own behind.
    for (engine::GameObject* object : activeScene().objects()) huds += object->name() == "streetXHud";
    EXPECT_EQ(huds, 1);
    EXPECT_FALSE(shows(ui().lostPanel));
}
