/*
 * Runs the ride's interface: quest offers, countdown, pause, win and lost panels, checkpoint help
 * and bonus pop-ups. AddOperations ties button names to methods, and Bind fills the handles those
 * methods show and hide. EnableDisableQuestPanel stores the offered type and index;
 * StartQuestEvent and RestartChallangeLevel hand them to QuestsManager, and checkpoints come back
 * through ActualiseRespawnPoints. _canControlBike decides whether touch input reaches the bike.
 * Cash and gold are changed through SaveSystem, while match counts go to the preferences and to
 * analytics.
 */
#include "game/ui/UI_GamePlayScene.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "game/core/GameManager.h"
#include "game/core/LevelGM.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/UIManager.h"
#include "game/input/ControlAction.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/QuestLabels.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/drift/DriftX.h"
#include "game/quests/parkour/Parcour.h"
#include "game/quests/street/StreetX.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/FlashingLights.h"
#include "game/save/Currency.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/services/GetFreeCoinsEvent.h"
#include "game/world/Placement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kGarageScene = "MainGarage";
constexpr const char* kStartKeys[] = {"Return", "Keypad Enter"};
constexpr const char* kDriftKey = "F";
constexpr const char* kLightKey = "L";
constexpr engine::Color kSwitchOn{0.2f, 0.88f, 0.4f, 1.0f};
constexpr engine::Color kSwitchOff{0.9f, 0.2f, 0.2f, 1.0f};
constexpr std::int32_t kTiltSteering = 1; // the settings' control method that steers by tilting the phone
constexpr std::int32_t kMilesPerHour = 1; // the settings' speed unit that labels the read-out "mi/h"
constexpr std::int32_t kCareerTypes = 4;  // a career level runs the four course types in turn

engine::PreferenceStore& prefs() { return engine::ServiceRegistry::current().preferences(); }

// Adds one to a stored counter and returns the new value. A key that was never written counts as
// 0, so its first raise stores and returns 1.
std::int32_t raise(const std::string& key) {
    const std::int32_t value = SaturatingAdd(prefs().getInt(key, 0), 1);
    prefs().setInt(key, value);
    return value;
}

// The pause menu's own buttons: their names are also used by the win and lost panels.
engine::GameObject& inPanel(engine::GameObject& panel, const std::string& name) {
    // Looks at direct children only, so a button nested deeper in the panel is not found.
    for (engine::Transform* child : panel.transform().children())
        if (child->gameObject().name() == name) return child->gameObject();
    // A layout without the button stops Bind here, instead of leaving an empty handle that would
    // show up later as a button that never changes.
    throw std::logic_error("the pause menu has no " + name);
}

// An empty handle is passed over, so callers can switch optional elements without checking them
// first.
void show(const engine::Handle<engine::GameObject>& object, bool state) {
    if (object) object->setActive(state);
}

// Uses activeInHierarchy, so an element that is active itself but sits under a hidden parent
// counts as not shown.
bool shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

void label(const engine::Handle<engine::Text>& text, bool on, const char* onText, const char* offText) {
    if (!text) return;
    text->setText(on ? onText : offText);
    text->setColor(on ? kSwitchOn : kSwitchOff);
}

} // namespace

void UI_GamePlayScene::AddOperations(engine::UiOperations& operations) {
    // Instance() is called at each press and not at registration, so the stored operations hold no
    // pointer to a particular scene object.
    const auto ui = [] { return &Instance(); };
    operations.add("StartQuestEvent", [ui] { ui()->StartQuestEvent(); })
        .add("DoubleReward", [ui] { ui()->DoubleReward(); })
        .add("OnPressShowAddForRewardButton", [ui] { ui()->OnPressShowAddForRewardButton(); })
        .add("OnPressRestartButton", [ui] { ui()->OnPressRestartButton(); })
        // The lost panel's restart: a lost run is no longer running, so the general restart would
        // only close the panel.
        .add("RestartChallangeLevel", [ui] { ui()->RestartChallangeLevel(); })
        .add("OnPressContinueButton", [ui] { ui()->OnPressContinueButton(); })
        .add("OnPressLeaveButton", [ui] { ui()->OnPressLeaveButton(); })
        .add("OnPressExiButton", [ui] { ui()->OnPressExiButton(); })
        .add("RestartTheBike", [ui] { ui()->RestartTheBike(); })
        .add("GetWaypointForGold", [ui] { ui()->GetWaypointForGold(); })
        .add("GetTimeForGold",
             [] {
                 if (auto* course = engine::findObjectOfType<TimeTrail>()) course->GetTimeForGold();
             })
        .add("EnableDisableDriftMode", [ui] { ui()->EnableDisableDriftMode(); })
        .add("EnableDisableLight", [ui] { ui()->EnableDisableLight(); })
        .add("EnableDisablePouseMenu", [ui] { ui()->EnableDisablePouseMenu(true); })
        .add("ResumeMenu", [ui] { ui()->ResumeMenu(); });
}

void UI_GamePlayScene::Bind(const engine::UiLayout& layout) {
    questPanel = layout.object("questPanel");
    questLable = layout.get<engine::Text>("questLable");
    rewardLable = layout.get<engine::Text>("rewardLable");
    winPanel = layout.object("winPanel");
    rewardWinLable = layout.get<engine::Text>("rewardWinLable");
    doubleReward = layout.get<engine::Text>("doubleReward");
    doubleRewardButton = layout.object("DoubleReward");
    lostPanel = layout.object("lostPanel");
    timeNumbers = layout.object("timeNumbers").addComponent<engine::FadingGroup>();
    // Starts transparent, so the countdown's first fade has something to fade from, and lets
    // touches through to whatever lies beneath the digits.
    timeNumbers->setAlpha(0.0f);
    timeNumbers->setBlocksRaycasts(false);
    timerNumberText = layout.get<engine::Text>("timerNumberText");
    challengeHud = layout.object("challengeHud");
    timerText = layout.get<engine::Text>("timerText");
    currentWaypoints = layout.get<engine::Text>("currentWaypoints");
    totalWaypoints = layout.get<engine::Text>("totalWaypoints");
    checkpointButtons = layout.object("checkpointButtons");
    skipButton = layout.object("GetWaypointForGold").addComponent<engine::FadingGroup>();
    getFreeCoinsPanel = layout.object("getFreeCoinsPanel");
    freeCoinsOffer = layout.get<engine::Text>("freeCoinsOffer");
    freeCoinsNotice = layout.object("freeCoinsNotice");
    loadingIMG = layout.object("loadingIMG");
    // The list holds addresses of the handles, which must all be assigned above this loop: one
    // assigned later would still be empty here, and show would quietly skip it.
    for (const auto* panel : {&questPanel, &winPanel, &lostPanel, &challengeHud, &checkpointButtons, &getFreeCoinsPanel,
                              &freeCoinsNotice, &loadingIMG})
        show(*panel, false);
    pousePanel = layout.object("pousePanel");
    playModeProgressionSlider = layout.get<engine::Slider>("playModeProgressionSlider");
    playModeProgressionText = layout.get<engine::Text>("playModeProgressionText");
    // These three are looked up inside the pause panel and not by name in the layout, because
    // other panels hold buttons of the same names.
    exitButton = inPanel(*pousePanel, "OnPressExiButton");
    leaveChalangeButton = inPanel(*pousePanel, "OnPressLeaveButton");
    restartButton = inPanel(*pousePanel, "OnPressRestartButton");
    pousePanel->setActive(false);
    speedUnitText = layout.get<engine::Text>("speedUnitText");
    drift = layout.object("drift");
    driftText = layout.get<engine::Text>("driftText");
    light = layout.object("light");
    lightText = layout.get<engine::Text>("lightText");
    policeLightButton = layout.object("PoliceLightSwitch");
    inAirTimeText = layout.get<engine::Text>("inAirTimeText");
    speedCameraBonusText = layout.get<engine::Text>("speedCameraBonusText");
    moneyBonusText = layout.get<engine::Text>("moneyBonusText");
    moneyBonusIcon = layout.get<engine::Image>("moneyBonusIcon");
    timeForGold = layout.object("GetTimeForGold").addComponent<engine::FadingGroup>();
    timeBoughtText = layout.object("timeBoughtText").addComponent<engine::FadingGroup>();
    timeBoughtText->setAlpha(0.0f);
    timeBoughtText->setBlocksRaycasts(false);
    timeTrialWrongWay = layout.object("timeTrialWrongWay").addComponent<engine::FadingGroup>();
    timeTrialWrongWay->setBlocksRaycasts(false);
    for (engine::GameObject* courseOnly : {&layout.object("timeForGold"), &timeTrialWrongWay->gameObject()})
        courseOnly->setActive(false);
    // Each pair joins the address of a handle member to its layout name, so writing through popUp
    // fills the member itself. All five end transparent and inactive, the state PopUp expects to
    // begin from.
    for (auto [popUp, name] : {std::pair{&inAirTimeBonus, "inAirTimeBonus"},
                               {&speedCameraBonus, "speedCameraBonus"},
                               {&speedCameraLost, "speedCameraLost"},
                               {&jumpXCameraLost, "jumpXCameraLost"},
                               {&moneyBonus, "moneyBonus"}}) {
        engine::GameObject& object = layout.object(name);
        *popUp = object.addComponent<engine::FadingGroup>();
        (*popUp)->setAlpha(0.0f);
        (*popUp)->setBlocksRaycasts(false);
        object.setActive(false);
    }
    // Deactivated as well as transparent; ChallangeTimer activates the object before the first
    // digit and deactivates it after the last fade.
    timeNumbers->gameObject().setActive(false);
}

void UI_GamePlayScene::start() {
    // Only the label changes: the number the bike camera shows is the same in either unit.
    if (speedUnitText && SaveSystem::CreateOrGetSettingsSaves().calculateMethod == kMilesPerHour)
        speedUnitText->setText("mi/h");
    // Counts this entry, and the match if a level was picked, once per scene start.
    ProgressionSetUp();
    // The throttle, brakes and boost stay: a phone has no other way to ride.
    if (engine::GameObject* steering = steerButtons.get())
        steering->setActive(SaveSystem::CreateOrGetSettingsSaves().controlMethod != kTiltSteering);
    // The bike is examined once, here, so it must already be set in GameManager; without a bike,
    // or with one that has no FlashingLights, the police switch is hidden.
    const BikeControl* bike = GameManager::Instance().currentBike.get();
    show(policeLightButton, bike && bike->getComponent<FlashingLights>());
}

void UI_GamePlayScene::AddForceUp(float force) {
    // While _canControlBike is false, as ChallangeTimer makes it before the digits, the force is
    // dropped and not kept for later. The three methods below follow the same rule.
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeAccelForward(force);
}

void UI_GamePlayScene::AddForceDown(float force) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeAccelBack(force);
}

void UI_GamePlayScene::AddForceSteer(float force) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeSteer(force);
}

void UI_GamePlayScene::AddBrakeForce(bool handbreak) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeHandBrake(handbreak);
}

void UI_GamePlayScene::EnableDisableDriftMode() {
    // The flag flips before the bike is looked up, so without a bike the flag and label still
    // change together.
    driftMode = !driftMode;
    if (BikeControl* bike = GameManager::Instance().currentBike.get())
        bike->BikeSettingsCorrectionForDriftMode(driftMode);
    label(driftText, driftMode, "DRIFT", "SIMPLE");
}

void UI_GamePlayScene::EnableDisableLight() {
    BikeControl* bike = GameManager::Instance().currentBike.get();
    if (!bike) return;
    // Each light flips on its own; the label follows the first.
    const std::vector<engine::Handle<engine::Light>>& lights = bike->bikeLights.frontLights;
    // With the first light on and a second off, one press turns the first off and the second on,
    // and the label then reads "OFF".
    for (const engine::Handle<engine::Light>& front : lights)
        if (front) front->gameObject().setActive(!front->gameObject().activeInHierarchy());
    if (!lights.empty() && lights.front())
        label(lightText, lights.front()->gameObject().activeInHierarchy(), "ON", "OFF");
}

void UI_GamePlayScene::update() {
    // A video holds the game still until it closes; the pause menu waits for it.
    if (const auto* ads = Ads_Manager::Existing(); ads && ads->videoShowing()) return;
    const engine::Input& input = engine::Engine::current().input();
    // Read before the check for an open pause panel, so that the same button both opens and closes
    // it.
    if (input.getButtonDown(InfoOf(ControlAction::pause).button))
        EnableDisablePouseMenu(!(pousePanel && pousePanel->activeSelf()));
    // Keeps the keys below from starting a quest or switching drift and lights behind the pause
    // menu.
    if (shown(pousePanel)) return;
    // Each key presses what its control would, and only while that control is on screen.
    if (std::ranges::any_of(kStartKeys, [&](const char* key) { return input.getKeyDown(key); }) && shown(questPanel))
        StartQuestEvent();
    // A course start hides the drift control through LeaveFreeRideInterface, and that also
    // silences its key for the run.
    if (input.getKeyDown(kDriftKey) && shown(drift)) EnableDisableDriftMode();
    if (input.getKeyDown(kLightKey) && shown(light)) EnableDisableLight();
}

void UI_GamePlayScene::EnableDisablePouseMenu(bool state) {
    // Passing false is what puts the time scale back to 1. Exit, leave and restart therefore call
    // this method before going on; otherwise the 0 set by the pause would stay.
    engine::Engine::current().time().setTimeScale(state ? 0.0f : 1.0f);
    show(pousePanel, state);
    // A paused run takes no help; after the countdown they come back with the game.
    ShowCheckpointButtons(!state && _canControlBike);
    if (auto* trial = engine::findObjectOfType<TimeTrail>()) trial->ShowTimeOffer(!state);
    const float progress = SceneLoadingmanager::Instance().CalculateProgress(false);
    if (playModeProgressionSlider) playModeProgressionSlider->setValue(progress);
    std::ostringstream percent;
    percent << progress << " %";
    if (playModeProgressionText) playModeProgressionText->setText(percent.str());
    // A running quest offers leave and restart, and free riding offers exit, so the pause menu
    // never shows both ways out together.
    const bool running = QuestsManager::Instance().isQuestRunning;
    show(exitButton, !running);
    show(leaveChalangeButton, running);
    show(restartButton, running);
}

void UI_GamePlayScene::ResumeMenu() {
    EnableDisablePouseMenu(false);
    EnableDisableLostPanel(false);
    // The reward is not read when the win panel closes, hence the 0.
    EnableDisableWinPanel(false, 0);
}

void UI_GamePlayScene::OnPressExiButton() {
    // Closes the pause first to restore the time scale. Unlike OnPressLeaveButton, this way out
    // reports no failed match.
    EnableDisablePouseMenu(false);
    SceneLoadingmanager::Instance().bikePosition = glm::vec3(0.0f); // the next ride starts at the standard spawn point
    engine::Engine::current().scenes().loadScene(kGarageScene);
}

void UI_GamePlayScene::EnableDisableQuestPanel(bool, QuestType type, std::int32_t questIndex) {
    // Returns before anything is stored, so an offer made without a picked mode leaves the earlier
    // type and index in place.
    if (LevelGM::modeIndex < 0) return;
    show(questPanel, true);
    if (IsCourseType(type)) {
        if (type != QuestType::DriftX) driftMode = false;
        if (questLable) questLable->setText(QuestTypeLabel(type));
        if (rewardLable) rewardLable->setText(std::to_string(QuestsManager::Instance().CourseReward(type)) + "$");
    }
    // Type and index are kept for later: StartQuestEvent starts from them, and a restart reads
    // them again to run the same task.
    _type = type;
    _currentQuestIndex = questIndex;
    _questUIIsOn = true;
}

void UI_GamePlayScene::StartQuestEvent() {
    // Nothing can start until an offer has stored its type and index.
    if (!_questUIIsOn) return;
    EnableDisableQuestPanel(false, _type, _currentQuestIndex);
    QuestsManager& quests = QuestsManager::Instance();
    // Has to follow the call above, which leaves the panel showing.
    show(questPanel, false);
    LeaveFreeRideInterface();
    // Cleared before the run begins, so that checkpoints given by the new course are not wiped and
    // the old course's cannot be used in it.
    ForgetCheckpoints();
    switch (_type) {
    case QuestType::TimeTrial: quests.RunTimerEvent(_currentQuestIndex); break;
    case QuestType::Parcour: quests.RunParcourEvent(_currentQuestIndex); break;
    case QuestType::StreetX: quests.RunStreetEvent(_currentQuestIndex); break;
    case QuestType::DriftX:
        // The call is a toggle, so the flag is tested first: calling it with drift mode already on
        // would turn it off.
        if (!driftMode) EnableDisableDriftMode(); // a drift run is ridden in drift mode
        quests.RunDriftEvent(_currentQuestIndex);
        break;
    case QuestType::SpeedCamera:
    case QuestType::JumpX: break;
    }
    // Stops the bike after the run has been requested, so speed from free riding is not carried
    // into the course.
    StopBike();
    GameManager::Instance().EnableDisableTraffic(false);
}

void UI_GamePlayScene::FadeCountdown(float alpha) {
    if (timeNumbers) gameObject().scene().ensureService<engine::Tweener>().fade(*timeNumbers, alpha, kCountdownStep);
}

// Each digit takes two steps, one to fade in and one to fade out. Control returns after seven
// steps, three digits and the "GO", and the digits' object is switched off after the eighth.
engine::Routine UI_GamePlayScene::ChallangeTimer() {
    _canControlBike = false;
    // The buttons go away while the bike is held, so no checkpoint can be bought or returned to
    // through them during the digits.
    ShowCheckpointButtons(false);
    if (timeNumbers) timeNumbers->gameObject().setActive(true);
    for (const char* digit : {"3", "2", "1"}) {
        if (timerNumberText) timerNumberText->setText(digit);
        FadeCountdown(1.0f);
        co_await engine::WaitForSeconds(kCountdownStep);
        FadeCountdown(0.0f);
        co_await engine::WaitForSeconds(kCountdownStep);
    }
    if (timerNumberText) timerNumberText->setText("GO");
    FadeCountdown(1.0f);
    co_await engine::WaitForSeconds(kCountdownStep);
    FadeCountdown(0.0f);
    // Comes before the last wait, so the player can already ride while "GO" fades away.
    _canControlBike = true;
    ShowCheckpointButtons(true);
    co_await engine::WaitForSeconds(kCountdownStep); // the last fade, then the digits leave the screen
    // The handle is tested again because the object may have gone during the waits.
    if (timeNumbers) timeNumbers->gameObject().setActive(false);
}

void UI_GamePlayScene::EnableDisableWinPanel(bool state, std::int32_t reward) {
    // Must precede the button update below, which reads the flag: a new win finds it false and
    // makes the button usable, while a close leaves it as it was.
    if (state) doubleRewarded = false; // a new win may be doubled again
    if (doubleRewardButton)
        if (auto* button = doubleRewardButton->getComponent<engine::Button>()) button->setInteractable(!doubleRewarded);
    show(winPanel, state);
    // Closing only hands control back. Everything below belongs to a fresh win and must not run on
    // a close, or each close would count another finished level.
    if (!state) {
        _canControlBike = true;
        return;
    }
    StopBike();
    ShowCheckpointButtons(false);
    show(drift, true);
    show(light, true);
    UpdateRewardText(reward);
    // The doubled figure is built from QuestsManager's lastReward and not from the argument, so
    // lastReward must be set before the panel opens. A lastReward of 200 reads "400".
    if (doubleReward)
        doubleReward->setText(
            std::to_string(SaturatingAdd(QuestsManager::Instance().lastReward, QuestsManager::Instance().lastReward)));
    SceneLoadingmanager::Instance().CalculateProgress(true);
    GameManager::Instance().EnableDisableTraffic(true);
    _canControlBike = true;
    // Reports the match for the type and level held by LevelGM; the counter on the next line
    // covers finished levels of every type together.
    ProgressionComplete();
    raise(PrefKeys::LevelsDone);
}

void UI_GamePlayScene::UpdateRewardText(std::int32_t reward) {
    if (rewardWinLable) rewardWinLable->setText(std::to_string(reward));
}

void UI_GamePlayScene::DoubleReward() {
    // Only asks for the video. The flag is set in PlayerDoubleRewarded, so until that is called
    // another press asks again.
    if (!doubleRewarded) Ads_Manager::Instance().ShowRewardVideo(Ads_Manager::kDoubleReward);
}

void UI_GamePlayScene::PlayerDoubleRewarded() {
    // Marks this win as doubled, which blocks DoubleReward and greys the button until a new win or
    // a restart clears the flag. No money is paid here.
    doubleRewarded = true;
    if (doubleRewardButton)
        if (auto* button = doubleRewardButton->getComponent<engine::Button>()) button->setInteractable(false);
}

void UI_GamePlayScene::EnableDisableGetFreeCoinsPanel(bool state, GetFreeCoinsEvent* _freeCoinsEvent) {
    show(getFreeCoinsPanel, state);
    // Hidden on every call, so a caller that wants the notice has to show it after this method
    // returns.
    show(freeCoinsNotice, false);
    // Closing with nullptr also forgets the spot, and later presses of the video button then do
    // nothing.
    freeCoinsEvent = _freeCoinsEvent;
    if (state && _freeCoinsEvent && freeCoinsOffer)
        freeCoinsOffer->setText("WATCH A VIDEO FOR " + _freeCoinsEvent->RewardLabel());
}

void UI_GamePlayScene::OnPressShowAddForRewardButton() {
    // The pointer is taken out first because closing the panel clears freeCoinsEvent, and the spot
    // is still needed for the video and for a second offer.
    GetFreeCoinsEvent* spot = freeCoinsEvent.get();
    if (!spot) return;
    // The offer closes first: the video's answer may come at once, and a failed show offers it again.
    EnableDisableGetFreeCoinsPanel(false, nullptr);
    if (spot->ShowRewardVideo()) return;
    // With no video ready the offer stays, and says so: the spot is not used up for nothing.
    EnableDisableGetFreeCoinsPanel(true, spot);
    // Comes after the panel is reopened, since opening hides the notice.
    show(freeCoinsNotice, true);
}

void UI_GamePlayScene::EnableDisableLostPanel(bool state) {
    StopBike();
    show(lostPanel, state);
    // Closing ends here: whether traffic and the checkpoint buttons change is left to the caller.
    if (!state) return;
    ShowCheckpointButtons(false); // the clock ran out: nothing left to ride a checkpoint for
    GameManager::Instance().EnableDisableTraffic(true);
}

void UI_GamePlayScene::OnPressRestartButton() {
    // The win panel's restart rides the course just won once more, against its ghost: a task keeps
    // its position through the levels, so the same position is the same course.
    const bool rideWonCourseAgain = winPanel && winPanel->activeSelf() && IsCourseType(_type);
    // Must come after rideWonCourseAgain is read: this call hides the win panel, and the test
    // would then always be false.
    ResumeMenu();
    if (QuestsManager::Instance().isQuestRunning) {
        // A running course is rebuilt from its start; a running task of another type has no course
        // to rebuild, so the bike goes back to originalQuestPosition.
        if (IsCourseType(_type)) RestartChallangeLevel();
        else RespawnPlayerOnCheckpoint(false);
        return;
    }
    doubleRewarded = false;
    if (doubleRewardButton)
        if (auto* button = doubleRewardButton->getComponent<engine::Button>()) button->setInteractable(true);
    // With no quest running and no course just won there is nothing to ride again, and the press
    // is only reported as a failed match.
    if (!rideWonCourseAgain) return ProgressionFail();
    // Needed here because RestartChallangeLevel does not clear the free-ride interface itself; a
    // restart in mid-run still has it cleared from the start.
    LeaveFreeRideInterface(); // as at a start: no offers, no free-ride switches and no traffic on the way
    GameManager::Instance().EnableDisableTraffic(false);
    RestartChallangeLevel();
}

void UI_GamePlayScene::LeaveFreeRideInterface() {
    // The drift and light controls hidden below return when the win panel opens.
    QuestsManager::Instance().DisableQuestWaypoints();
    show(drift, false);
    show(light, false);
}

void UI_GamePlayScene::RestartChallangeLevel() {
    // Restores the time scale and clears the panels before the new run, since this may be called
    // from the pause menu or the lost panel.
    EnableDisablePouseMenu(false);
    EnableDisableLostPanel(false);
    ForgetCheckpoints();
    QuestsManager& quests = QuestsManager::Instance();
    // In each course case the old course object is given up before the new run is asked for.
    // Lookups by type, such as the one behind GetTimeForGold, take a single object and must not be
    // left with the old course. The stored index is unchanged, so the same course is run.
    switch (_type) {
    case QuestType::TimeTrial:
        if (auto* course = engine::findObjectOfType<TimeTrail>()) engine::destroy(course->gameObject());
        quests.RunTimerEvent(_currentQuestIndex);
        break;
    case QuestType::Parcour:
        if (auto* course = engine::findObjectOfType<Parcour>()) engine::destroy(course->gameObject());
        quests.RunParcourEvent(_currentQuestIndex);
        break;
    case QuestType::StreetX:
        if (auto* course = engine::findObjectOfType<StreetX>()) engine::destroy(course->gameObject());
        quests.RunStreetEvent(_currentQuestIndex);
        break;
    case QuestType::DriftX:
        if (auto* course = engine::findObjectOfType<DriftX>()) engine::destroy(course->gameObject());
        quests.RunDriftEvent(_currentQuestIndex);
        break;
    case QuestType::SpeedCamera:
    case QuestType::JumpX: break;
    }
    StopBike();
    // Each restart is reported as a failed match and raises the match counter.
    ProgressionFail();
}

void UI_GamePlayScene::OnPressContinueButton() {
    // A career series, begun at a level button of the garage, goes on to its next challenge; a ride
    // entered otherwise only closes the panels.
    if (LevelGM::modeIndex >= 1 && !UIManager::isFreeRide) {
        const std::int32_t type = static_cast<std::int32_t>(LevelGM::questType);
        // Level and type number form one running position, four to a level. Level 2 with type
        // number 1 gives 2 * 4 + 1 + 1 = 10, so a maxLevel of 10 ends the series and 11 lets it go
        // on.
        if (LevelGM::currentLevel * kCareerTypes + 1 + type >= LevelGM::maxLevel) {
            show(loadingIMG, true);
            engine::Engine::current().scenes().loadScene(kGarageScene); // the series is over
        }
        // DriftX closes a level's turn: after DriftX on level 2 comes TimeTrial on level 3. The
        // other types move to the next number on the same level, which relies on the course types
        // being consecutive in QuestType with DriftX last.
        if (LevelGM::questType == QuestType::DriftX) {
            LevelGM::questType = QuestType::TimeTrial;
            ++LevelGM::currentLevel;
        } else {
            LevelGM::questType = static_cast<QuestType>(type + 1);
        }
        // Offers the next challenge without starting it; the player still has to confirm through
        // StartQuestEvent.
        EnableDisableQuestPanel(
            false, LevelGM::questType,
            QuestsManager::Instance().CareerTaskPosition(LevelGM::questType, LevelGM::currentLevel));
    }
    // Leaves the quest panel alone, so an offer made above stays on screen while the other panels
    // close.
    ResumeMenu();
}

void UI_GamePlayScene::OnPressLeaveButton() {
    EnableDisablePouseMenu(false);
    engine::Engine::current().scenes().loadScene(kGarageScene);
    // Leaving counts as a failed match for the picked type and level.
    ProgressionFail();
}

void UI_GamePlayScene::RespawnPlayerOnCheckpoint(bool respawnOnCheckpoint) {
    // True picks the last checkpoint reached, false the start of the course. Either may be empty:
    // the bike is then stopped where it stands, and control is still given back.
    const std::optional<QuestPlace>& target = respawnOnCheckpoint ? respawnQuestPosition : originalQuestPosition;
    StopBike();
    show(lostPanel, false);
    if (target) MoveBikeTo(*target);
    _canControlBike = true;
}

bool UI_GamePlayScene::GetNextCheckpointForGold() {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // No next checkpoint (a course that has none, or the last one reached): the gold is kept.
    if (saves.currency_gold <= 0 || !nextQuestWaypoint) return false;
    // One gold is taken from a local copy, so the price counts only once SaveData stores it. With
    // 3 gold the player keeps 2; with 0 the check above returns false and nothing moves.
    saves.currency_gold -= 1;
    SaveSystem::SaveData(saves);
    show(lostPanel, false);
    MoveBikeTo(*nextQuestWaypoint);
    StopBike();
    _canControlBike = true;
    return true;
}

void UI_GamePlayScene::ForgetCheckpoints() {
    // Each course gives its own checkpoints; one that gives none has none to go back to.
    respawnQuestPosition.reset();
    nextQuestWaypoint.reset();
}

void UI_GamePlayScene::ShowCheckpointButtons(bool state) {
    // A request to show is granted only during a quest that has given a checkpoint, so callers
    // such as ChallangeTimer can ask without knowing the course.
    show(checkpointButtons, state && QuestsManager::Instance().isQuestRunning && respawnQuestPosition);
    if (state && skipButton) skipButton->setAlpha(1.0f); // a course that went mid-message left it faded
}

void UI_GamePlayScene::ActualiseRespawnPoints(const engine::Transform& _respawnPosition,
                                              const engine::Transform& _beginPosition,
                                              const engine::Transform& _nextPosition) {
    // Copies position and heading out of the transform. The stored places stay usable after the
    // course's own objects move or are destroyed.
    const auto place = [](const engine::Transform& at) {
        return QuestPlace{at.position(), placement::yawOf(at.forward())};
    };
    // All three places are replaced together, so the skip target always belongs to the same report
    // as the place to return to.
    respawnQuestPosition = place(_respawnPosition);
    originalQuestPosition = place(_beginPosition);
    nextQuestWaypoint = place(_nextPosition);
}

void UI_GamePlayScene::GetWaypointForGold() {
    // A parkour course sells its skip itself: not before its countdown ends, and it says so.
    if (auto* course = engine::findObjectOfType<Parcour>()) course->GetWaypointForGold();
    else GetNextCheckpointForGold();
}

void UI_GamePlayScene::RestartTheBike() {
    // Any run whose course has given a checkpoint goes back to it; parkour's props go back too.
    if (QuestsManager::Instance().isQuestRunning && respawnQuestPosition) {
        // The current type is tested along with the object, so parkour props are reset only when
        // parkour is the task being ridden.
        if (auto* course = engine::findObjectOfType<Parcour>(); course && _type == QuestType::Parcour)
            course->ResetAllMovingObjects();
        RespawnPlayerOnCheckpoint(true);
    } else if (auto* manager = engine::findObjectOfType<GameManager>(); manager && manager->bikeCamera) {
        // Outside a run, or before a course has given a checkpoint, the bike camera handles the
        // reset instead.
        manager->bikeCamera->RestBike();
    }
}

void UI_GamePlayScene::StopBike() {
    // Every link from manager to rigidbody is checked, so panels can call this at any time; with
    // one missing it does nothing.
    auto* manager = engine::findObjectOfType<GameManager>();
    if (manager && manager->currentBike && manager->currentBike->rigidbody)
        manager->currentBike->rigidbody->setVelocity(glm::vec3(0.0f));
}

void UI_GamePlayScene::MoveBikeTo(const QuestPlace& place) {
    // Without a player transform the move is skipped silently, and callers get no sign of it.
    if (engine::Transform* bike = QuestsManager::Instance().playerTransform.get()) BikePlacement::Place(*bike, place);
}

void UI_GamePlayScene::ProgressionSetUp() {
    engine::AnalyticsService& analytics = engine::ServiceRegistry::current().analytics();
    // Comes before the first event is sent through the service.
    analytics.initialize();
    const std::int32_t joins = raise(PrefKeys::GameJoins);
    analytics.progressionEvent(engine::AnalyticsService::Status::Start, {PrefKeys::GameJoins}, joins);
    // A career level starts only when one was picked: a free ride, or a world entered before any
    // pick, offers none and so starts no match.
    if (LevelGM::modeIndex < 0) return;
    // The counter's key is built from type and level, so each pair is counted apart.
    const std::int32_t matches = raise(PrefKeys::GameMatches(LevelGM::questType, LevelGM::currentLevel));
    analytics.progressionEvent(
        engine::AnalyticsService::Status::Start,
        {"GAME_MATCHES", QuestTypeName(LevelGM::questType), std::to_string(LevelGM::currentLevel)}, matches);
}

void UI_GamePlayScene::ProgressionEvent(bool complete) {
    // The same counter is raised at a start and at an end: from an empty store the start sends 1
    // and the win or failure after it sends 2.
    const std::int32_t matches = raise(PrefKeys::GameMatches(LevelGM::questType, LevelGM::currentLevel));
    engine::ServiceRegistry::current().analytics().progressionEvent(
        complete ? engine::AnalyticsService::Status::Complete : engine::AnalyticsService::Status::Fail,
        {"GAME_MATCHES", QuestTypeName(LevelGM::questType), std::to_string(LevelGM::currentLevel)}, matches);
}

void UI_GamePlayScene::ProgressionFail() { ProgressionEvent(false); }
void UI_GamePlayScene::ProgressionComplete() { ProgressionEvent(true); }

std::int32_t UI_GamePlayScene::PayCash(float amount) {
    // Truncated toward zero; an absurd amount cannot overflow the conversion.
    const double whole = std::isfinite(amount) ? std::clamp<double>(amount, INT32_MIN, INT32_MAX) : 0.0;
    // The clamp works in double because a float cannot hold 2147483647: it would round up to
    // 2147483648, and converting that is undefined. An amount of 12.9 pays 12, -12.9 takes 12, and
    // NaN or infinity pays 0.
    const std::int32_t cash = static_cast<std::int32_t>(whole);
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, cash);
    SaveSystem::SaveData(saves);
    // Returns the whole amount, so that labels show what was paid and not the fraction that was
    // asked for.
    return cash;
}

// The handle is taken by value so that it lives in the routine's frame. The pop-up fades in during
// the kPopUpShown wait, then fades out for kPopUpFade before it is switched off.
engine::Routine UI_GamePlayScene::PopUp(engine::Handle<engine::FadingGroup> popUp) {
    if (!popUp) co_return;
    popUp->gameObject().setActive(true);
    engine::Tweener& tweens = gameObject().scene().ensureService<engine::Tweener>();
    tweens.fade(*popUp, 1.0f, kPopUpFade);
    co_await engine::WaitForSeconds(kPopUpShown);
    // The object may have been destroyed during the wait, so the handle is tested again before
    // each later use.
    if (!popUp) co_return;
    tweens.fade(*popUp, 0.0f, kPopUpFade);
    co_await engine::WaitForSeconds(kPopUpFade);
    // Waits for the fade-out to end first; switching the object off sooner would cut the fade
    // short.
    if (popUp) popUp->gameObject().setActive(false);
}

engine::Routine UI_GamePlayScene::AddInAirBonus(float amount) {
    // This is a plain function that hands back PopUp's routine, so the cash is paid and the text
    // set by the time the call returns. The caller is left with the display alone.
    lastInAirBonus = PayCash(amount);
    if (inAirTimeText) inAirTimeText->setText(std::to_string(lastInAirBonus));
    return PopUp(inAirTimeBonus);
}

engine::Routine UI_GamePlayScene::ShowSpeedCameraBonus(float reward) {
    const std::int32_t cash = PayCash(reward);
    if (speedCameraBonusText) speedCameraBonusText->setText(std::to_string(cash));
    // The sign of the reward picks the pop-up, not the cash paid: 0.4 pays 0 yet shows the bonus,
    // while 0 or a negative reward shows the lost message.
    return PopUp(reward > 0.0f ? speedCameraBonus : speedCameraLost);
}

engine::Routine UI_GamePlayScene::ShowJumpLost() { return PopUp(jumpXCameraLost); }

// Announces a reward without paying it: a bonus of 50 reads "+50", and type picks the coin or cash
// icon. Unlike the bonus methods above, it starts the pop-up routine itself, so the caller has
// nothing to run.
void UI_GamePlayScene::AddMoneyReward(std::int32_t bonus, bool type) {
    if (moneyBonusText) moneyBonusText->setText("+" + std::to_string(bonus));
    if (moneyBonusIcon) moneyBonusIcon->setSprite(type ? "coin" : "cash");
    startRoutine(PopUp(moneyBonus));
}
