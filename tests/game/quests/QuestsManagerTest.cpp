// The catalogue's bookkeeping through the real world scene and store: current sets, markers,
// payment, level advances, losses, and the markers' offers and labels.
#include "QuestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "game/save/SettingsSaves.h"

// Drives the quest manager in the loaded world and checks what it leaves in the save, the markers
// and the gameplay UI. Wins and losses are reported straight through SaveCompletedLvl rather than
// ridden, while offers are tested by moving the bike into and out of markers. Every test has to
// call loadWorld() before it uses the manager, the UI or the bike. Anything the load itself should
// react to, such as earlier wins, must be in the store before that call.
class QuestsManagerTest : public QuestWorld {};

TEST_F(QuestsManagerTest, AFreshSaveHasEveryTaskOfEveryFirstLevelMarked) {
    loadWorld();
    // Addresses are compared, not contents: the current set must point into the manager's own
    // list.
    EXPECT_EQ(quests().currentTimerQuestData, &quests().timerQuestData.front());
    EXPECT_EQ(quests().currentJumpXQuestData, &quests().jumpXQuestData.front());
    for (QuestType type : AllQuestTypes) EXPECT_EQ(markers(type).size(), 3u) << QuestTypeName(type);
    EXPECT_FALSE(quests().isQuestRunning);
    EXPECT_EQ(quests().waypoints.front()->transform().parent(), quests().questParent.get());
}

TEST_F(QuestsManagerTest, WinningTheLastOpenTaskPaysAdvancesAndMarksTheNextLevelAtOnce) {
    loadWorld();
    // Read before the wins, because the last one moves the current set on to level 2 and its
    // larger reward.
    const std::int32_t reward = quests().currentDriftXQuestData->reward;
    // Tasks 0 and 2 are won first so that the one left over is in the middle. A manager that
    // counted wins instead of remembering positions would offer index 2 here, not 1.
    quests().SaveCompletedLvl(QuestType::DriftX, 0, true, 0);
    quests().SaveCompletedLvl(QuestType::DriftX, 2, true, 999); // a course pays its set's reward, whatever the argument
    EXPECT_EQ(cash(), 2 * reward);
    ASSERT_EQ(markers(QuestType::DriftX).size(), 1u);
    EXPECT_EQ(markers(QuestType::DriftX).front()->questIndex, 1);
    quests().SaveCompletedLvl(QuestType::DriftX, 1, true, 0);
    EXPECT_EQ(cash(), 3 * reward);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::DriftX)->currentLvl, 2);
    EXPECT_EQ(quests().currentDriftXQuestData->targetLvl, 2);
    std::vector<std::int32_t> offered;
    for (Quest* quest : markers(QuestType::DriftX)) offered.push_back(quest->questIndex);
    EXPECT_EQ(offered, (std::vector<std::int32_t>{3, 4, 5})); // only the positions never won
    // Advancing one type must leave the markers of the others in place.
    EXPECT_EQ(markers(QuestType::TimeTrial).size(), 3u);
    EXPECT_TRUE(ui().winPanel->activeSelf());
    EXPECT_EQ(quests().lastReward, reward);
    EXPECT_FLOAT_EQ(ui().doubleRewardAd, 3.0f * reward);
}

TEST_F(QuestsManagerTest, ASpotWinPaysItsArgumentAndAPositionWonTwiceCountsOnce) {
    loadWorld();
    quests().SaveCompletedLvl(QuestType::SpeedCamera, 1, true, 500);
    // The repeat is paid and recorded again, giving 500 + 500 = 1000 and the entries {1, 1}. Only
    // distinct positions count towards the level, so it stays at 1 with two of three markers open.
    quests().SaveCompletedLvl(QuestType::SpeedCamera, 1, true, 500);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::SpeedCamera)->completedLvls,
              (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::SpeedCamera)->currentLvl, 1);
    EXPECT_EQ(markers(QuestType::SpeedCamera).size(), 2u);
}

TEST_F(QuestsManagerTest, ALossShowsTheLostPanelAndLeavesSaveAndMarkersAlone) {
    loadWorld();
    // The raw stored text is kept, so a change to any saved field would show in the comparison
    // after the loss.
    const std::string before = store->getString("Saves");
    ui().StartQuestEvent(); // nothing was offered: nothing starts
    // Six types with three open tasks each.
    EXPECT_EQ(quests().waypoints.size(), 18u);
    quests().RunTimerEvent(0);
    // Empties the marker list before the loss is reported; the last check relies on the loss not
    // filling it again.
    quests().DisableQuestWaypoints();
    quests().SaveCompletedLvl(QuestType::TimeTrial, 0, false, 0);
    EXPECT_TRUE(ui().lostPanel->activeSelf());
    EXPECT_FALSE(quests().isQuestRunning);
    EXPECT_EQ(store->getString("Saves"), before);
    EXPECT_TRUE(quests().waypoints.empty());
}

TEST_F(QuestsManagerTest, AWorldLoadedWithALevelAlreadyWonMovesItOnBeforeMarking) {
    SaveSystem::CreateOrGetSaves();
    // These wins go directly to the store before the world exists, so moving on to level 2 is left
    // to the load.
    for (std::int32_t task = 0; task < 3; ++task) SaveSystem::SaveCompleteQuest(QuestType::JumpX, task);
    loadWorld();
    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::JumpX)->currentLvl, 2);
    EXPECT_EQ(quests().currentJumpXQuestData->targetLvl, 2);
    EXPECT_EQ(markers(QuestType::JumpX).size(), 3u);
}

TEST_F(QuestsManagerTest, RidingIntoACourseMarkerOffersItsTaskAndRidingOutWithdrawsIt) {
    loadWorld();
    Quest& drift = *markers(QuestType::DriftX)[2];
    // Any value other than 1 would do: it makes sure the 1 checked below was set by entering the
    // marker and was not left over.
    LevelGM::modeIndex = -2;
    moveBike(drift.transform().position());
    EXPECT_EQ(LevelGM::modeIndex, 1);
    EXPECT_TRUE(ui().questPanel->activeSelf());
    EXPECT_EQ(ui()._type, QuestType::DriftX);
    EXPECT_EQ(ui()._currentQuestIndex, 2);
    EXPECT_EQ(ui().questLable->text(), "Drift X");
    EXPECT_EQ(ui().rewardLable->text(), std::to_string(quests().currentDriftXQuestData->reward) + "$");
    // Thirty metres to the side takes the bike out of the marker's trigger, which withdraws the
    // offer.
    moveBike(drift.transform().position() + glm::vec3(30.0f, 0.0f, 0.0f));
    EXPECT_FALSE(ui().questPanel->activeSelf());
}

TEST_F(QuestsManagerTest, ASpotMarkerOffersNothingButReEnablesOffers) {
    loadWorld();
    LevelGM::modeIndex = -2;
    moveBike(markers(QuestType::JumpX)[2]->transform().position());
    EXPECT_EQ(LevelGM::modeIndex, 1);
    EXPECT_FALSE(ui().questPanel->activeSelf());
}

TEST_F(QuestsManagerTest, OtherCollidersNeitherOpenNorCloseTheOffer) {
    loadWorld();
    Quest& trial = *markers(QuestType::TimeTrial)[0];
    engine::GameObject& crate = activeScene().createObject("Crate");
    // The bike is not moved in this test, so the crate is the only thing put into the marker.
    crate.transform().setPosition(trial.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    crate.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.0f));
    crate.addComponent<engine::Rigidbody>();
    runFrames(3);
    EXPECT_FALSE(ui().questPanel->activeSelf());
}

TEST_F(QuestsManagerTest, LabelsNameTheChallengeItsTargetRewardAndLevel) {
    // Saved before the world loads, so the labels are built with this unit setting already in the
    // store.
    SettingsSaves settings = SaveSystem::CreateOrGetSettingsSaves();
    settings.calculateMethod = 1;
    SaveSystem::SaveSettingsData(settings);
    loadWorld();
    runFrames(1);
    const IconRotation& camera = *markers(QuestType::SpeedCamera)[0]->_icon;
    const SpeedCameraRewardConfiguration& tier = quests().currentSpeedCameraQuestData->rewards.front();
    EXPECT_EQ(camera.nameLable->text, "Speed Camera");
    EXPECT_EQ(camera.purposeLable->text, std::to_string(tier.maxSpeed) + " mi/h"); // the unit changes, not the number
    EXPECT_EQ(camera.targetLVL->text, "1");
    const IconRotation& trial = *markers(QuestType::TimeTrial)[0]->_icon;
    EXPECT_EQ(trial.nameLable->text, "Time Trail");
    // A time trial has no single figure to beat, so its purpose line stays empty while the reward
    // is still shown.
    EXPECT_EQ(trial.purposeLable->text, "");
    EXPECT_EQ(trial.rewardLable->text, std::to_string(quests().currentTimerQuestData->reward) + "$");
}

TEST_F(QuestsManagerTest, ALabelTurnsToTheRiderOnlyBetweenItsNearAndFarLimits) {
    loadWorld();
    IconRotation& label = *markers(QuestType::TimeTrial)[0]->_icon;
    const glm::vec3 at = label.textLable->position();
    bike().rigidbody->setIsKinematic(true); // held level with the label, so the distance stays as given
    const struct {
        float distance;
        bool turns;
    } cases[] = {{3.0f, false}, {150.0f, false}, {50.0f, true}};
    for (const auto& c : cases) {
        // Turned back for each case, so a label that moved in one case cannot affect the next.
        label.textLable->setRotation(engine::math::euler(0.0f, 90.0f, 0.0f)); // facing +X, away from the rider
        // moveBike adds half a metre of height, which the -0.5 cancels, so the bike is level with
        // the label and exactly the given distance away along Z.
        moveBike({at.x, at.y - 0.5f, at.z - c.distance}, 0.0f, 1);
        // Runs one whole turn period at 0.02 s a frame, plus two frames, so a label that is due to
        // turn has had its chance.
        runFrames(static_cast<int>(IconRotation::kTurnPeriod / 0.02f) + 2);
        const glm::vec3 forward = label.textLable->forward();
        // The rider is on the label's -Z side, so a label that turned has a forward z of about -1,
        // and one that did not still faces +X.
        if (c.turns) EXPECT_NEAR(forward.z, -1.0f, 0.05f) << c.distance;
        else EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << c.distance;
    }
}
