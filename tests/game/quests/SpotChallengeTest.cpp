// Settling jumps and speed-camera passes against a level's tiers, on the real markers of the world.
#include "QuestWorld.h"

#include "game/quests/spots/JumpX.h"
#include "game/quests/spots/SpeedCamera.h"

// Settles jumps and camera passes by writing the measured value into the spot and calling
// CloseEvent, then reads cash, save, markers and pop-ups. Only the ground test moves the bike to a
// gate. The world has to be loaded before a spot is fetched, since the spots are components of its
// markers.
class SpotChallenge : public QuestWorld {
protected:
    // The second marker is used, so its wins are saved as task 1.
    JumpX& jump() { return *markers(QuestType::JumpX)[1]->getComponent<JumpX>(); }
    bool showing(const engine::Handle<engine::FadingGroup>& popUp) { return popUp && popUp->gameObject().activeSelf(); }
};

TEST_F(SpotChallenge, AJumpSettlesOneWinForEveryTierItReachesAndGoes) {
    loadWorld();
    // A jump of 90 reaches the 75 and 90 tiers but not 100. It pays 100 + 200 = 300 and saves task
    // 1 twice.
    quests().currentJumpXQuestData->rewards = {{75.0f, 100}, {90.0f, 200}, {100.0f, 400}};
    JumpX& gate = jump();
    gate.maxDistanceInAIR = 90.0f;
    gate.CloseEvent();
    EXPECT_EQ(cash(), 300);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::JumpX)->completedLvls, (std::vector<std::int32_t>{1, 1}));
    runFrames(1);
    EXPECT_EQ(markers(QuestType::JumpX).size(), 2u);
}

TEST_F(SpotChallenge, AShortJumpShowsTheMissAndOneBetweenMinimumAndTierShowsNothing) {
    loadWorld();
    JumpX& gate = jump();
    const JumpXQuestData& level = *quests().currentJumpXQuestData;
    // Halfway between the minimum and the first tier: too short to pay, too long to count as a
    // miss.
    gate.maxDistanceInAIR = 0.5f * (level.minDistanceToReward + level.rewards.front().maxDistance);
    gate.CloseEvent();
    EXPECT_FALSE(showing(ui().jumpXCameraLost));
    gate.maxDistanceInAIR = 0.5f * level.minDistanceToReward;
    gate.CloseEvent();
    EXPECT_TRUE(showing(ui().jumpXCameraLost));
    // Two seconds at 0.02 s a frame, enough for the miss message to go away.
    runFrames(100);
    EXPECT_FALSE(showing(ui().jumpXCameraLost));
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(markers(QuestType::JumpX).size(), 3u);
}

TEST_F(SpotChallenge, RidingThroughAJumpGateOnTheGroundArmsNothing) {
    loadWorld();
    JumpX& gate = jump();
    moveBike(gate.transform().position(), 0.0f, 20); // standing under the window, its body reaching into it
    EXPECT_FALSE(gate.startCalculating);
    EXPECT_EQ(cash(), 0);
}

TEST_F(SpotChallenge, ASpeedCameraPassAtExactlyATierReachesIt) {
    loadWorld();
    SpeedCamera& camera = *markers(QuestType::SpeedCamera)[0]->getComponent<SpeedCamera>();
    const SpeedCameraQuestData& level = *quests().currentSpeedCameraQuestData;
    camera.currentSpeed = static_cast<float>(level.rewards.front().maxSpeed);
    camera.CloseEvent();
    EXPECT_EQ(cash(), static_cast<std::int32_t>(level.rewards.front().reward));
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::SpeedCamera)->completedLvls, (std::vector<std::int32_t>{0}));
}
