#pragma once
// The world scene's ride interface: the challenge offer and its start, the 3-2-1-GO countdown, the
// win panel with its video-doubled reward, the lost panel, restart, continue and leave, respawning
// at checkpoints, the checkpoint bought for gold, the progression events; the pause menu and the
// air-time, speed-camera and missed-jump pop-ups with the cash they pay; the on-screen controls,
// set up for the chosen control method and passed on to the bike camera.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"
#include "game/core/Singleton.h"
#include "game/quests/QuestPlace.h"
#include "game/save/QuestType.h"

#include <cstdint>
#include <optional>

class GetFreeCoinsEvent;

class UI_GamePlayScene : public Singleton<UI_GamePlayScene> {
public:
    static constexpr float kCountdownStep = 0.5f; // each fade and each wait of the countdown
    static constexpr float kCountdownLength = 7 * kCountdownStep;
    static constexpr float kPopUpFade = 0.25f; // in and out
    static constexpr float kPopUpShown = 1.0f;

    engine::Handle<engine::GameObject> questPanel;
    engine::Handle<engine::Text> questLable;
    engine::Handle<engine::Text> rewardLable;
    engine::Handle<engine::GameObject> winPanel;
    engine::Handle<engine::Text> rewardWinLable;
    engine::Handle<engine::Text> doubleReward;
    engine::Handle<engine::GameObject> doubleRewardButton;
    engine::Handle<engine::GameObject> lostPanel;
    engine::Handle<engine::FadingGroup> timeNumbers;
    engine::Handle<engine::Text> timerNumberText;
    engine::Handle<engine::GameObject> challengeHud; // the clock and checkpoint counter of a run
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Text> currentWaypoints;
    engine::Handle<engine::Text> totalWaypoints;
    // A time trial's extra seconds for gold with the message after a purchase, and its warning.
    engine::Handle<engine::FadingGroup> timeForGold;
    engine::Handle<engine::FadingGroup> timeBoughtText;
    engine::Handle<engine::FadingGroup> timeTrialWrongWay;
    engine::Handle<engine::FadingGroup> inAirTimeBonus;
    engine::Handle<engine::Text> inAirTimeText;
    engine::Handle<engine::FadingGroup> speedCameraBonus;
    engine::Handle<engine::FadingGroup> speedCameraLost;
    engine::Handle<engine::Text> speedCameraBonusText;
    engine::Handle<engine::FadingGroup> jumpXCameraLost;
    engine::Handle<engine::FadingGroup> moneyBonus; // the currency notification
    engine::Handle<engine::Text> moneyBonusText;
    engine::Handle<engine::Image> moneyBonusIcon;
    engine::Handle<engine::GameObject> pousePanel;
    engine::Handle<engine::Slider> playModeProgressionSlider;
    engine::Handle<engine::Text> playModeProgressionText;
    engine::Handle<engine::GameObject> exitButton;
    engine::Handle<engine::GameObject> leaveChalangeButton;
    engine::Handle<engine::GameObject> restartButton;
    engine::Handle<engine::Text> speedUnitText; // the unit beside the speed read-out
    engine::Handle<engine::GameObject> getFreeCoinsPanel;
    engine::Handle<engine::Text> freeCoinsOffer;        // what the spot's video pays
    engine::Handle<engine::GameObject> freeCoinsNotice; // said when the watch button found no video
    engine::Handle<GetFreeCoinsEvent> freeCoinsEvent;   // the spot whose offer the panel shows
    // The drift-mode and headlight switches with their labels; both leave the HUD during a run.
    engine::Handle<engine::GameObject> drift;
    engine::Handle<engine::GameObject> light;
    engine::Handle<engine::Text> driftText;
    engine::Handle<engine::Text> lightText;
    engine::Handle<engine::GameObject> policeLightButton; // only on bikes that carry flashing lights
    engine::Handle<engine::GameObject> loadingIMG;        // while the garage loads at the end of a career series

    QuestType _type = QuestType::TimeTrial;
    std::int32_t _currentQuestIndex = 0;
    bool _questUIIsOn = false;
    bool _canControlBike = true;
    bool doubleRewarded = false;
    bool driftMode = false;
    std::optional<QuestPlace> respawnQuestPosition;
    std::optional<QuestPlace> originalQuestPosition;
    std::optional<QuestPlace> nextQuestWaypoint;
    float doubleRewardAd = 0.0f;     // cash won in this scene, for the double-reward offer
    std::int32_t lastInAirBonus = 0; // the last amount paid, for the HUD and for tests
    // A run's checkpoint helps: the respawn at the last checkpoint, the skip to the next one for
    // gold. Shown from GO while the running course has checkpoints to go to.
    engine::Handle<engine::GameObject> checkpointButtons;
    engine::Handle<engine::FadingGroup> skipButton;  // faded by a parkour course while its message shows
    engine::Handle<engine::GameObject> controlPanel; // the on-screen controls
    engine::Handle<engine::GameObject> steerButtons; // their steering, which tilt steering replaces

    // The operations its controls call, registered before the ride layout is built; then the
    // layout's panels and texts are taken.
    static void AddOperations(engine::UiOperations& operations);
    void Bind(const engine::UiLayout& layout);

    // Before the first frame: the progress read-out, and with tilt steering chosen, the steering
    // buttons go; the police lights' button stays only on a bike that has them.
    void start() override;
    // The desktop's keys: the pause binding pauses and resumes unless a video plays; while the game
    // runs, Enter takes the offered challenge, F and L press the drift and light switches when shown.
    void update() override;

    // The on-screen controls, passed on to the bike camera unless the bike may not be ridden now.
    void AddForceUp(float force);
    void AddForceDown(float force);
    void AddForceSteer(float force);
    void AddBrakeForce(bool handbreak);
    void EnableDisableDriftMode();
    void EnableDisableLight();

    void EnableDisablePouseMenu(bool state);
    void ResumeMenu();
    void OnPressExiButton();

    void EnableDisableQuestPanel(bool state, QuestType type, std::int32_t questIndex);
    void StartQuestEvent();
    engine::Routine ChallangeTimer();
    void EnableDisableWinPanel(bool state, std::int32_t reward);
    void UpdateRewardText(std::int32_t reward);
    void DoubleReward();
    void PlayerDoubleRewarded();
    void EnableDisableGetFreeCoinsPanel(bool state, GetFreeCoinsEvent* _freeCoinsEvent);
    void OnPressShowAddForRewardButton();
    void EnableDisableLostPanel(bool state);
    void OnPressRestartButton();
    void RestartChallangeLevel();
    void OnPressContinueButton();
    void OnPressLeaveButton();
    void RespawnPlayerOnCheckpoint(bool respawnOnCheckpoint);
    bool GetNextCheckpointForGold();
    void ActualiseRespawnPoints(const engine::Transform& _respawnPosition, const engine::Transform& _beginPosition,
                                const engine::Transform& _nextPosition);
    // In a run with checkpoints the bike goes back to the last one (a parkour course's moving props
    // put back first); elsewhere it is set upright where it is.
    void RestartTheBike();
    void GetWaypointForGold(); // the skip button: the running course's next checkpoint for one gold
    void ProgressionSetUp();
    void ProgressionFail();
    void ProgressionComplete();

    // The routines that show a bonus and add it, truncated to whole cash, to the saves.
    engine::Routine AddInAirBonus(float amount);
    engine::Routine ShowSpeedCameraBonus(float reward); // the miss pop-up when there is nothing to pay
    engine::Routine ShowJumpLost();
    // Shows an amount its caller has credited, with the icon of its currency: gold when `type`.
    void AddMoneyReward(std::int32_t bonus, bool type);

private:
    // A run begins: the markers and the free ride's drift and light switches leave the screen.
    void LeaveFreeRideInterface();
    void StopBike();
    void ForgetCheckpoints();
    void ShowCheckpointButtons(bool state);
    void MoveBikeTo(const QuestPlace& pose);
    void ProgressionEvent(bool complete);
    void FadeCountdown(float alpha);
    static std::int32_t PayCash(float amount); // the whole part, added to the saved cash
    engine::Routine PopUp(engine::Handle<engine::FadingGroup> popUp);
};
