// A drift run on the real world scene: its set-up, the scoring of slides, the score bar against the
// target, the checkpoints and the result, the multiplier bought for gold, the wrong-way warning
// and the restart. Most cases ride a small course of three checkpoints on the airport apron.
#include "../QuestWorld.h"

#include "engine/physics/WheelCollider.h"
#include "engine/ui/Canvas.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/drift/DriftX.h"

namespace {

constexpr std::int32_t kApronTask = 1; // level 1's airport task, given the small course below

// Yaw 90 faces along +X, the way the small course runs, so a bike placed with the default heads
// for the next checkpoint and one placed with 270 has it behind.
QuestPlace on(float x, float z, float yaw = 90.0f) { return {{x, 0.0f, z}, yaw}; }

} // namespace

// Starts runs through the quest panel, then feeds them slides and checkpoints directly. A course
// object goes away when its run ends or is restarted, so a DriftX reference must be fetched again
// afterwards.
class DriftXRun : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        loadWorld();
        DriftXTask& task = quests().currentDriftXQuestData->tasks[kApronTask];
        // A start and three checkpoints 40 m apart. The start takes index 0 of waypointList, so
        // the run holds four waypoints but counts three.
        task.task = {on(0, 870), {on(40, 870), on(80, 870), on(120, 870)}};
        // The fraction matters: the interface must cut 30.7 down to 30.
        task.maxPoints = 30.7f;
    }

    // The frame run after the start event comes before the lookup, and the reference returned
    // lasts only as long as that run.
    DriftX& start(std::int32_t questIndex = kApronTask) {
        LevelGM::modeIndex = 1;
        ui().EnableDisableQuestPanel(true, QuestType::DriftX, questIndex);
        ui().StartQuestEvent();
        runFrames(1);
        return course();
    }
    // There is no null check here, so call it only while a course exists.
    DriftX& course() { return *engine::findObjectOfType<DriftX>(); }
    // Reads the whole save, changes the gold and writes it back, so the other saved values stay as
    // they were.
    void setGold(std::int32_t gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    std::string text(const engine::Handle<engine::Text>& label) { return label->text(); }

    // The bike heading along +Z and moving at `angle` degrees to it, for `seconds` of steps, then
    // going straight for one step, which ends the drift.
    void slide(DriftX& run, float angle, float seconds) {
        const float radians = glm::radians(angle);
        bike().transform().setRotation(engine::math::euler(0.0f, 0.0f, 0.0f));
        // Rounded, not cut, because a quotient such as 0.8 / 0.02 can land just under 40 and lose
        // a step.
        const int steps = static_cast<int>(std::lround(seconds / 0.02f));
        // With the bike facing +Z, sine on X and cosine on Z put the velocity at the wanted angle
        // to its heading; 45 degrees gives about (7.07, 0, 7.07).
        bike().rigidbody->setVelocity(10.0f * glm::vec3(std::sin(radians), 0.0f, std::cos(radians)));
        // The check is called by hand instead of running frames, so physics cannot change the
        // speed or heading between steps.
        for (int i = 0; i < steps; ++i) run.CheckDriftToAdd();
        // Moving straight ahead is an angle of 0, outside the drift range, so the next check
        // closes the drift and adds its points.
        bike().rigidbody->setVelocity({0.0f, 0.0f, 10.0f});
        run.CheckDriftToAdd();
    }
    // The positions are taken first: the last checkpoint ends the run and destroys the course.
    void throughCheckpoints(DriftX& run) {
        std::vector<glm::vec3> positions;
        // Index 0 is the start, which counts as reached already.
        for (std::size_t i = 1; i < run.waypointList.size(); ++i)
            positions.push_back(run.waypointList[i]->transform().position());
        for (const glm::vec3& position : positions)
            if (engine::findObjectOfType<DriftX>()) moveBike(position, 90.0f);
    }
};

TEST_F(DriftXRun, StartingPlacesTheBikeInDriftGripAndShowsTheTargetAndOnlyTheNextCheckpoint) {
    DriftX& run = start();
    EXPECT_TRUE(ui().driftMode);
    const BikeControl& ridden = bike();
    // Read from the wheel's collider, so setting the mode flag without changing the grip would
    // fail here.
    EXPECT_EQ(ridden.wheels[1].collider->sidewaysFriction().extremumSlip, ridden.extremumSlipOnDriftMode);
    EXPECT_NEAR(glm::distance(bike().transform().position(), glm::vec3(0, 0, 870)), 0.0f, 0.5f);
    // The target of 30.7 is cut to a whole 30 in both the label and the bar.
    EXPECT_EQ(text(run.maxScoreText), "30");
    EXPECT_EQ(run.scoreSlider->maxValue(), 30.0f);
    EXPECT_EQ(text(run.currentCheckpoint), "0");
    EXPECT_EQ(text(run.totalCheckpoint), "3");
    ASSERT_EQ(run.waypointList.size(), 4u);
    EXPECT_TRUE(run.waypointList[0]->completed) << "the start counts as reached";
    for (std::size_t i = 0; i < run.waypointList.size(); ++i)
        EXPECT_EQ(run.waypointList[i]->gameObject().activeSelf(), i == 1) << i;
    EXPECT_TRUE(quests().isQuestRunning);
    EXPECT_TRUE(quests().waypoints.empty());
}

TEST_F(DriftXRun, ASlideScoresTenAPointASecondAboveOneSecondAndOnlyBetweenThirtyAndEightyDegrees) {
    struct Case {
        float angle, seconds;
        bool multiplied;
        float score;
    };
    // Points are ten a second times the multiplier: 1.5 s gives 15, and 2 s tripled gives 60. The
    // one-second threshold holds for the multiplied time, so 0.4 s tripled counts as 1.2 s and
    // scores 12, while a plain 0.8 s scores nothing. The angles just either side of 30 and 80 pin
    // down both limits.
    for (const Case& c : {Case{45, 0.8f, false, 0}, Case{45, 1.5f, false, 15}, Case{79.9f, 1.5f, false, 15},
                          Case{30.1f, 1.5f, false, 15}, Case{85, 2.0f, false, 0}, Case{80.1f, 2.0f, false, 0},
                          Case{29.9f, 2.0f, false, 0}, Case{45, 2.0f, true, 60}, Case{45, 0.4f, true, 12}}) {
        SCOPED_TRACE(std::to_string(c.angle) + " degrees for " + std::to_string(c.seconds) + " s");
        DriftX& run = start();
        run.multimpyBonus = c.multiplied ? DriftX::kBoughtMultiplier : 1;
        slide(run, c.angle, c.seconds);
        EXPECT_NEAR(run.currentScore, c.score, 0.01f);
        if (c.score > 0.0f) {
            EXPECT_EQ(text(run.addPointsText), " + " + std::to_string(static_cast<int>(c.score)));
            EXPECT_EQ(text(run.currentScoreText), std::to_string(static_cast<int>(c.score)));
        }
        // Clears the score, so that one case does not add to the next.
        ui().RestartChallangeLevel();
        runFrames(1);
    }
}

TEST_F(DriftXRun, TurningPastEightyDegreesEndsTheDriftUnderWayAndScoresIt) {
    DriftX& run = start();
    bike().transform().setRotation(engine::math::euler(0.0f, 0.0f, 0.0f));
    bike().rigidbody->setVelocity(10.0f *
                                  glm::vec3(std::sin(glm::radians(45.0f)), 0.0f, std::cos(glm::radians(45.0f))));
    // 75 steps of 0.02 s make 1.5 s, worth 15 points once the drift ends.
    for (int i = 0; i < 75; ++i) run.CheckDriftToAdd();
    EXPECT_EQ(run.currentScore, 0.0f) << "a drift scores when it ends";
    bike().rigidbody->setVelocity({10.0f, 0.0f, 0.0f}); // 90 degrees: sliding, not drifting
    run.CheckDriftToAdd();
    EXPECT_NEAR(run.currentScore, 15.0f, 0.01f);
    // The timer must return to zero, or the next drift would begin with this one's time.
    EXPECT_EQ(run.driftTimer, 0.0f);
}

TEST_F(DriftXRun, AScorePastTheTargetRaisesItSoTheBarStaysFullAtAHundredPercent) {
    DriftX& run = start();
    slide(run, 45, 2.0f);
    // 20 / 30 is 66.7 percent, and the label cuts the fraction off.
    EXPECT_EQ(text(run.procentScoreText), "66"); // 20 of 30
    // 2.5 s adds 25 to the 20 already scored, and 45 is past the target of 30.
    slide(run, 45, 2.5f);
    EXPECT_NEAR(run.currentScore, 45.0f, 0.01f);
    EXPECT_EQ(run.maxScore, run.currentScore);
    EXPECT_EQ(run.scoreSlider->maxValue(), 45.0f);
    EXPECT_EQ(run.scoreSlider->value(), 45.0f);
    EXPECT_EQ(text(run.procentScoreText), "100");
    // 0.4 s into the pop-up; the 70 frames after it bring the total to 1.8 s.
    runFrames(20);
    EXPECT_GT(run.addPointsText->drawnAlpha(), 0.5f) << "the pop-up is shown...";
    runFrames(70);
    EXPECT_FLOAT_EQ(run.addPointsText->drawnAlpha(), 0.0f) << "...then gone";
}

TEST_F(DriftXRun, TheLastCheckpointBelowTheTargetLosesAndAboveItWinsAndPays) {
    DriftX& lost = start();
    // Destroys the course, so `lost` must not be used after this call.
    throughCheckpoints(lost);
    EXPECT_FALSE(engine::findObjectOfType<DriftX>());
    EXPECT_TRUE(ui().lostPanel->activeSelf());
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(quests().isQuestRunning);

    ui().RestartChallangeLevel();
    runFrames(1);
    DriftX& won = course();
    EXPECT_EQ(won.currentWaypointIndex, 0);
    // 3.1 s scores 31, just over the 30.7 asked for.
    slide(won, 45, 3.1f);
    throughCheckpoints(won);
    EXPECT_FALSE(engine::findObjectOfType<DriftX>());
    EXPECT_TRUE(ui().winPanel->activeSelf());
    EXPECT_EQ(cash(), quests().driftXQuestData[0].reward);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::DriftX)->completedLvls,
              (std::vector<std::int32_t>{kApronTask}));
}

TEST_F(DriftXRun, ACheckpointCountsOnceAndOnlyTheNextOneCanBeReached) {
    DriftX& run = start();
    moveBike(run.waypointList[2]->transform().position(), 90.0f);
    EXPECT_EQ(run.currentWaypointIndex, 0) << "the one after next is not out yet";
    moveBike(run.waypointList[1]->transform().position(), 90.0f);
    // Rides 30 m aside and back, so the checkpoint is entered a second time and not merely stood
    // in.
    moveBike(run.waypointList[1]->transform().position() + glm::vec3(0, 0, 30), 90.0f);
    moveBike(run.waypointList[1]->transform().position(), 90.0f);
    EXPECT_EQ(run.currentWaypointIndex, 1);
    EXPECT_EQ(text(run.currentCheckpoint), "1");
    EXPECT_FALSE(run.waypointList[1]->gameObject().activeSelf());
    EXPECT_TRUE(run.waypointList[2]->gameObject().activeSelf());
}

TEST_F(DriftXRun, TheMultiplierCostsOneGoldAfterTheCountdownTriplesForSixteenSecondsAndCannotOverlap) {
    setGold(2);
    DriftX& run = start();
    run.GetDriftDouble();
    EXPECT_EQ(gold(), 2) << "pressed during the countdown";
    EXPECT_EQ(run.multimpyBonus, 1);
    // One frame beyond the countdown, as a purchase before its end is refused.
    runFrames(static_cast<int>(DriftX::kFullCountdown / 0.02f) + 1);
    run.GetDriftDouble();
    EXPECT_EQ(gold(), 1);
    EXPECT_EQ(run.multimpyBonus, 3);
    // Hiding the button is what keeps a second purchase from overlapping the first.
    EXPECT_FALSE(run.buyButton->gameObject().activeSelf());
    // The message is full after 1 s and gone by 2.1 s, while the multiplier runs on.
    runFrames(50);
    EXPECT_FLOAT_EQ(run.buyText->drawnAlpha(), 1.0f);
    runFrames(55);
    EXPECT_FLOAT_EQ(run.buyText->drawnAlpha(), 0.0f);
    EXPECT_EQ(run.multimpyBonus, 3);
    // 50 + 55 + 700 frames come to 16.1 s, just past the sixteen the multiplier lasts.
    runFrames(static_cast<int>(14.0f / 0.02f));
    EXPECT_EQ(run.multimpyBonus, 1);
    EXPECT_TRUE(run.buyButton->gameObject().activeSelf());

    setGold(0);
    run.GetDriftDouble();
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(run.multimpyBonus, 1);
    EXPECT_TRUE(run.buyButton->gameObject().activeSelf());
}

TEST_F(DriftXRun, HeadingAwayFromTheNextCheckpointFadesTheWarningInAndBackOut) {
    DriftX& run = start();
    // 60 frames are 1.2 s, time enough for a whole fade either way.
    runFrames(60);
    EXPECT_FLOAT_EQ(run.wrongWayText->alpha(), 0.0f);
    BikePlacement::Place(bike().transform(), on(0, 870, 270)); // the next checkpoint is behind
    runFrames(60);
    // The flag runs opposite to what is on screen: false with the warning fully shown, true once
    // it has faded out.
    EXPECT_FALSE(run.wrongWayIsActive);
    EXPECT_FLOAT_EQ(run.wrongWayText->alpha(), 1.0f);
    BikePlacement::Place(bike().transform(), on(0, 870, 90));
    runFrames(60);
    EXPECT_TRUE(run.wrongWayIsActive);
    EXPECT_FLOAT_EQ(run.wrongWayText->alpha(), 0.0f);
}

TEST_F(DriftXRun, RestartingMidRunLeavesOneFreshCourseAndItsInterface) {
    DriftX& run = start();
    slide(run, 45, 2.0f);
    // Gives the run a reached checkpoint as well as a score, so the restart has both to drop.
    moveBike(run.waypointList[1]->transform().position(), 90.0f);
    ui().RestartChallangeLevel();
    runFrames(2);
    EXPECT_EQ(engine::findObjectsOfType<DriftX>().size(), 1u);
    EXPECT_EQ(course().currentScore, 0.0f);
    EXPECT_EQ(course().currentWaypointIndex, 0);
    int huds = 0;
    // Canvases are counted by name because the scene holds others besides the course's; each match
    // adds one.
    for (engine::Canvas* canvas : engine::findObjectsOfType<engine::Canvas>())
        huds += canvas->gameObject().name() == "DriftXHud";
    EXPECT_EQ(huds, 1);
    EXPECT_NEAR(glm::distance(bike().transform().position(), glm::vec3(0, 0, 870)), 0.0f, 0.5f);
}
