/*
 * Drives the garage menus, bike browsing and purchases from named interface operations. Bind fills
 * the handles from the layout, and start then finds the other panels, loads the selected bike and
 * shows it. Browsing loads a bike's stored values into its record before showing it, because the
 * comparison reads that record. menuType names the open menu, and ReturnToMainMenu uses it to undo
 * what the opener changed. Purchases go through the save system, after which the balances are read
 * again. rememberSelectedBike is the comparison's reference and need not be the bike on show.
 */
#include "game/garage/UIManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tweener.h"
#include "game/core/LevelGM.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/BikePaintShop.h"
#include "game/garage/BikeSettings.h"
#include "game/garage/BikeUpgrades.h"
#include "game/garage/Selector.h"
#include "game/riding/LimitCameraRotation.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/RateUsMenu.h"

#include <sstream>

namespace {

// The names are keys for cancelInvoke. Each notice has its own, so showing one does not cancel the
// hiding of the other.
constexpr const char* kHideNoMoney = "HideNoMoney";
constexpr const char* kHideNoVideo = "HideNoVideo";
constexpr int kWorldScene = 2;

// The notice's shake: a second of 60 swings of up to 10 units, turned by up to 30 degrees,
// on whole units, dying down.
constexpr float kShakeLength = 1.0f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 60;
constexpr float kShakeRandomness = 30.0f;

// An empty handle is skipped, so the menu code can switch optional objects without testing each.
void show(const engine::Handle<engine::GameObject>& object, bool state) {
    if (object) object->setActive(state);
}

// A panel of any of the scene's layouts, by name: the layouts of other menus are canvases of
// their own, their root panels the canvases' children.
engine::GameObject* panelNamed(const std::string& name) {
    // Direct children of a canvas are compared, not deeper objects, and the first match wins.
    for (engine::Canvas* canvas : engine::findObjectsOfType<engine::Canvas>(true))
        for (engine::Transform* panel : canvas->transform().children())
            if (panel->gameObject().name() == name) return &panel->gameObject();
    return nullptr;
}

} // namespace

void UIManager::AddOperations(engine::UiOperations& operations) {
    // The instance is looked up when an operation runs, not when it is registered, so no pointer
    // to a particular controller is kept.
    const auto ui = [] { return &Instance(); };
    // The menu operations here open their menus; closing goes through ReturnToMainMenu.
    operations.add("EnableDisableSettingsMenu", [ui] { ui()->EnableDisableSettingsMenu(true); })
        .add("EnableDisableControlsMenu", [ui] { ui()->EnableDisableControlsMenu(true); })
        .add("EnableDisableUpgradeMenu", [ui] { ui()->EnableDisableUpgradeMenu(true); })
        .add("EnableDisableRepaintMenu", [ui] { ui()->EnableDisableRepaintMenu(true); })
        .add("EnableDisablePlayPanel", [ui] { ui()->EnableDisablePlayPanel(true); })
        .add("ReturnToMainMenu", [ui] { ui()->ReturnToMainMenu(); })
        .add("EnterTrafficMode", [ui] { ui()->EnterTrafficMode(); })
        .add("EnterFreeMode", [ui] { ui()->EnterFreeMode(); })
        .add("GetFreeCoins", [ui] { ui()->GetFreeCoins(); })
        .add("BuyNewBike", [ui] { ui()->BuyNewBike(); })
        .add("SelectBike", [ui] { ui()->SelectBike(); })
        .add("GetSelectedBike", [ui] { ui()->GetSelectedBike(); })
        .add("RepaintBike", [ui] { ui()->RepaintBike(); })
        .addWithArgument("BuyBikeUpgrade", [ui](const std::string& part) { ui()->BuyBikeUpgrade(std::stoi(part)); })
        .addWithArgument("ToggleNextCar", [ui](const std::string& side) {
            if (side == "left" || side == "right") ui()->ToggleNextCar(side == "left");
            else engine::Log::error("ToggleNextCar goes left or right, not '" + side + "'");
        });
    RateUsMenu::AddOperations(operations, [ui] { return ui()->rateUs.get(); });
}

// Meant to run once per layout, before start: each call adds new FadingGroup and RateUsMenu
// components.
void UIManager::Bind(const engine::UiLayout& layout) {
    generalBikeSelection = layout.object("generalBikeSelection");
    arrows = layout.object("arrows");
    mainSelectionBikePanel = layout.object("mainSelectionBikePanel");
    upgradeMenuButton = &layout.object("EnableDisableUpgradeMenu").addComponent<engine::FadingGroup>();
    repaintMenuButton = &layout.object("EnableDisableRepaintMenu").addComponent<engine::FadingGroup>();
    playMenuPanel = layout.object("playMenuPanel");
    playModeProgressionSlider = layout.get<engine::Slider>("playModeProgressionSlider");
    playModeProgressionText = layout.get<engine::Text>("playModeProgressionText");
    levelPanel = layout.object("levelPanel");
    bikePerforancePanel = layout.object("bikePerforancePanel");
    returnToSelectedBike = layout.object("GetSelectedBike");
    lockPanel = layout.object("lockPanel");
    controlFunctionsPanel = layout.object("controlFunctionsPanel");
    settingsButton = layout.object("EnableDisableSettingsMenu");
    returnBackButton = layout.object("ReturnToMainMenu");
    currentCurrency_Dollars = layout.get<engine::Text>("currentCurrency_Dollars");
    currentCurrency_Gold = layout.get<engine::Text>("currentCurrency_Gold");
    purchaseBtn = layout.get<engine::Button>("BuyNewBike");
    selectBikeBtn = layout.object("SelectBike");
    bikeName = layout.get<engine::Text>("bikeName");
    priceForBike = layout.get<engine::Text>("priceForBike");
    currentCurrancyImage = layout.get<engine::Image>("currentCurrancyImage");
    deltaLine = layout.object("deltaLine");
    // The order must match BikeComparison::Value, since the position picks the line. Each word is
    // also the start of the layout names, as in "speedSlider" and "speedDiffText".
    const char* values[] = {"speed", "handling", "offroad"};
    for (std::size_t i = 0; i < comparison.lines.size(); ++i) {
        const std::string value = values[i];
        BikeComparison::Line& line = comparison.lines[i];
        line.shown = layout.get<engine::Slider>(value + "Slider");
        line.shownFill = layout.get<engine::Image>(value + "SliderFill");
        line.reference = layout.get<engine::Slider>(value + "DiffSlider");
        line.referenceFill = layout.get<engine::Image>(value + "DiffSliderFill");
        line.difference = layout.get<engine::Text>(value + "DiffText");
    }
    engine::GameObject& dialog = layout.object("rateUs");
    rateUs = &dialog.addComponent<RateUsMenu>();
    rateUs->Bind(layout);
    // The dialog is hidden here and RateTheApp may show it again, so hiding it after start would
    // lose the question.
    dialog.setActive(false);
}

void UIManager::start() {
    // Comes before the scene test, so the question can also appear in the world, where the rest of
    // start is skipped.
    RateTheApp();
    if (gameObject().scene().buildIndex() == kWorldScene) return;
    FindPanelsOfOtherLayouts();
    cameraRotation = engine::findObjectOfType<LimitCameraRotation>();
    if (!selector) selector = engine::findObjectOfType<Selector>();
    // The selector's own start may not have run yet. The flag keeps the bikes from being listed
    // twice, whichever comes first.
    if (!selector->alreadyInitialized) selector->InitializeObjects();
    ActualizeCurrencyInformation();
    // The garage entry: the ridden bike with its own values and paint. The holder has already put a
    // stored selection that names no bike of the catalogue back to the first bike.
    const std::int32_t selected = selector->index;
    // The values and the remembered position must both be set before the bike is shown, because
    // showing it fills the comparison. Here the bike is compared with itself, so every difference
    // reads "0%".
    LoadBikeValues(selected);
    rememberSelectedBike = selected;
    EnableBikeOnScene(selected);
    show(selectBikeBtn, false);
    EnableDisableLockPanel(&SettingsAt(selected), !SaveSystem::GetBikeByIndex(selected).purchased);
}

void UIManager::FindPanelsOfOtherLayouts() {
    // The pairs hold pointers to the members, so a panel that is found is written straight into
    // its handle; one that is not found leaves the handle unchanged.
    for (auto [panel, name] : {std::pair{&settingsPanel, "settingsPanel"},
                               {&upgradeBikePanel, "upgradeBikePanel"},
                               {&repaintBikePanel, "repaintBikePanel"},
                               {&controlsPanel, "controlsPanel"}})
        if (engine::GameObject* found = panelNamed(name)) *panel = found;
}

void UIManager::CameraSwipe(bool canSwipe) {
    if (cameraRotation) cameraRotation->CanSwipe(canSwipe);
}

void UIManager::ShowBrowsing(bool state) {
    show(arrows, state);
    show(deltaLine, state);
}

// The priority is shifted, not set, so each raise needs exactly one matching lowering. Opening
// twice would leave the view raised after one close.
void UIManager::RaiseView(const engine::Handle<engine::VirtualCamera>& view, bool state) {
    if (view) view->setPriority(view->priority() + (state ? kCameraRaise : -kCameraRaise));
}

void UIManager::EnableDisableMainMenu(bool state) {
    show(generalBikeSelection, state);
    ShowBrowsing(state);
    show(mainSelectionBikePanel, state);
    EnableDisableBackButton(!state);
    // Hiding the main menu does not touch menuType; the menu being opened sets its own.
    if (state) menuType = MenuType::MAIN;
}

// The back and settings buttons take turns: exactly one of them is asked to show.
void UIManager::EnableDisableBackButton(bool state) {
    show(returnBackButton, state);
    show(settingsButton, !state);
}

void UIManager::EnableDisableSettingsMenu(bool state) {
    CameraSwipe(false);
    EnableDisableMainMenu(false);
    show(settingsPanel, state);
    // Needed after EnableDisableMainMenu(false), which shows the back button even when the
    // settings are closing.
    EnableDisableBackButton(state);
    if (state && gameSettings) gameSettings->ShowQualityInUse();
    if (state) menuType = MenuType::SETTINGS;
}

void UIManager::EnableDisableControlsMenu(bool state) {
    if (menuType != MenuType::SETTINGS) return; // a page of the settings
    show(settingsPanel, !state);
    // The page is wider than the settings: what would lie under its corners steps aside.
    show(bikePerforancePanel, !state);
    show(returnToSelectedBike, !state);
    show(controlsPanel, state);
}

void UIManager::EnableDisableUpgradeMenu(bool state) {
    CameraSwipe(false);
    ShowBrowsing(false);
    show(mainSelectionBikePanel, false);
    show(returnToSelectedBike, false);
    // The upgrade lines may still hold another bike's levels, so they are loaded for the shown one
    // before the panel appears.
    BikeUpgrades::Instance().GetUpgradeSaves(index());
    show(upgradeBikePanel, state);
    EnableDisableBackButton(state);
    if (state) menuType = MenuType::UPGRADE;
}

void UIManager::EnableDisableRepaintMenu(bool state) {
    CameraSwipe(false);
    RaiseView(repaintCamera, state);
    ShowBrowsing(false);
    show(mainSelectionBikePanel, false);
    show(returnToSelectedBike, false);
    // The performance panel gives way to the paint panel and comes back on closing.
    show(bikePerforancePanel, !state);
    show(repaintBikePanel, state);
    EnableDisableBackButton(state);
    if (paintShop) {
        // Open takes the bike on show as the one to paint. Browsing is hidden above, so the arrows
        // cannot change it meanwhile.
        if (state) paintShop->Open(ShownBike());
        else paintShop->Close();
    }
    if (state) menuType = MenuType::RECOLOR;
}

void UIManager::EnableDisablePlayPanel(bool state) {
    CameraSwipe(false);
    RaiseView(playCamera, state);
    EnableDisableMainMenu(false);
    show(playMenuPanel, state);
    show(levelPanel, state);
    EnableDisableBackButton(state);
    // The progress is worked out on opening alone.
    if (!state) return;
    if (playModeProgressionSlider) {
        playModeProgressionSlider->setValue(SceneLoadingmanager::Instance().CalculateProgress(false));
        std::ostringstream percent;
        // The text repeats the value the slider holds, so the two agree. The stream drops trailing
        // zeros: 50 reads "50 %".
        percent << playModeProgressionSlider->value() << " %";
        if (playModeProgressionText) playModeProgressionText->setText(percent.str());
    }
    menuType = MenuType::PLAY;
}

void UIManager::ReturnToMainMenu() {
    // The early return keeps menuType at SETTINGS, so the next press of the back button leaves the
    // settings themselves.
    if (menuType == MenuType::SETTINGS && controlsPanel && controlsPanel->activeSelf())
        return EnableDisableControlsMenu(false); // back to the settings, one page up
    const BikeSaves shown = SaveSystem::GetBikeByIndex(index());
    // Must come before EnableDisableMainMenu(true) below, which sets menuType to MAIN.
    if (gameSettings) gameSettings->SaveCurrentSettings(); // stores only while settings is the open menu
    switch (menuType) {
    case MenuType::MAIN: EnableDisableMainMenu(false); break;
    case MenuType::SETTINGS: EnableDisableSettingsMenu(false); break;
    case MenuType::UPGRADE: EnableDisableUpgradeMenu(false); break;
    case MenuType::PLAY: EnableDisablePlayPanel(false); break;
    case MenuType::RECOLOR:
        // Closing stops the repeating preview first; a later tick would otherwise cover the
        // returned colour.
        EnableDisableRepaintMenu(false);
        ReturnPreviewedColor(); // an unpaid preview is dropped
        break;
    }
    show(returnToSelectedBike, true);
    CameraSwipe(true);
    // Runs after the switch because the closing calls leave the browsing controls hidden.
    EnableDisableMainMenu(true);
    show(levelPanel, false);
    // Showing the main menu does not decide between locked and owned, so the stored entry settles
    // it again.
    EnableDisableLockPanel(&ShownBike(), !shown.purchased);
    if (purchaseBtn) purchaseBtn->setInteractable(true);
}

void UIManager::EnterTrafficMode() {
    isFreeRide = true;
    SceneLoadingmanager::Instance().LoadWorldScene(SceneLoadingmanager::PlayMode::trafficMode);
}

void UIManager::EnterFreeMode() {
    // GarageLevelButton clears this flag when a career series starts instead.
    isFreeRide = true;
    LevelGM::modeIndex = -2; // no challenge offered when the world begins
    SceneLoadingmanager::Instance().LoadWorldScene(SceneLoadingmanager::PlayMode::freeMode);
}

// The balances are read from the save each time, so this must be called after a purchase has been
// stored.
void UIManager::ActualizeCurrencyInformation() {
    const ::SaveData saves = SaveSystem::CreateOrGetSaves();
    if (currentCurrency_Dollars) currentCurrency_Dollars->setText(std::to_string(saves.currency_dollars));
    if (currentCurrency_Gold) currentCurrency_Gold->setText(std::to_string(saves.currency_gold));
}

void UIManager::RateTheApp() {
    const engine::PreferenceStore& prefs = engine::ServiceRegistry::current().preferences();
    const std::int32_t levelsDone = prefs.getInt(PrefKeys::LevelsDone, 0);
    if (!rateUs) return;
    rateUs->LevelsEnter(levelsDone);
    // Asks from the second finished level on, unless the player refused or has rated: 2 levels
    // with both answers at 0 opens the dialog, 1 level does not.
    if (levelsDone > 1 && prefs.getInt(PrefKeys::SayNo, 0) != 1 && prefs.getInt(PrefKeys::UserRatedUs, 0) <= 0)
        rateUs->gameObject().setActive(true);
}

void UIManager::GetFreeCoins() {
    // The garage's video pays what a cash spot in the world pays.
    if (!Ads_Manager::Instance().ShowFreeCoinsVideo(true)) NoVideoReady();
}

void UIManager::NotEnoughMoney() {
    // The colour call waits until the notice hides, and does nothing if the paint panel was never
    // opened.
    if (noMoney) flash(*noMoney, kHideNoMoney, [this] { ReturnPreviewedColor(); });
}

void UIManager::NoVideoReady() {
    if (noVideo) flash(*noVideo, kHideNoVideo, {});
}

void UIManager::flash(engine::GameObject& notice, const char* hideName, std::function<void()> hidden) {
    notice.setActive(true);
    // A second call while the notice shakes: the first shake ends where it began, so the notice
    // does not wander, and it stays its full time from the latest call.
    engine::Tweener& tweens = gameObject().scene().ensureService<engine::Tweener>();
    tweens.kill(notice.transform(), true);
    tweens.shakePosition(notice.transform(), kShakeLength, glm::vec3(kShakeStrength), kShakeVibrato, kShakeRandomness,
                         true, true);
    cancelInvoke(hideName);
    // The notice is captured as a handle and tested again, since it may be gone when the delay
    // ends.
    invoke(hideName, kNoticeShown, [handle = engine::Handle<engine::GameObject>(notice), hidden = std::move(hidden)] {
        if (engine::GameObject* shown = handle.get()) shown->setActive(false);
        // NoVideoReady passes an empty function, and calling that would throw.
        if (hidden) hidden();
    });
}

void UIManager::ReturnPreviewedColor() {
    if (paintShop) paintShop->ReturnColor();
}

bool UIManager::ShownBikeOwned() const { return SaveSystem::GetBikeByIndex(index()).purchased; }

// The two shop buttons stay visible for a locked bike but are dimmed and cannot be pressed.
void UIManager::OfferShop(bool offered) {
    for (const engine::Handle<engine::FadingGroup>& button : {upgradeMenuButton, repaintMenuButton}) {
        if (!button) continue;
        button->setInteractable(offered);
        button->setAlpha(offered ? 1.0f : kDimmed);
    }
}

void UIManager::BuyBikeUpgrade(std::int32_t partIndex) {
    // The purchase stores the bike through SavePurchasedBike, so a bike that is not owned must be
    // turned away before it.
    if (!ShownBikeOwned()) return;
    const BikeUpgrades::Purchase purchase = BikeUpgrades::Instance().BuyBikeUpgrade(partIndex, ShownBike(), index());
    if (purchase.notEnoughMoney) NotEnoughMoney();
    if (!purchase.bought) return;
    ActualizeCurrencyInformation();
    // The raised value is redrawn at once: 100 raised to 110 against a reference of 100 reads
    // "+10%". If the shown bike is also the reference, both sides share one record and the
    // difference stays "0%".
    SetupUIForBikeSettings(ShownBike());
}

void UIManager::RepaintBike() {
    if (!paintShop || !ShownBikeOwned()) return;
    if (!paintShop->RepaintBike(index())) NotEnoughMoney();
    ActualizeCurrencyInformation();
}

std::int32_t UIManager::index() const { return selector ? selector->index : 0; }

BikeSettings& UIManager::ShownBike() const { return SettingsAt(index()); }

BikeSettings& UIManager::SettingsAt(std::int32_t position) const {
    // A position outside the list throws from at(), and every bike object must carry a
    // BikeSettings.
    return *selector->bikeList.at(static_cast<std::size_t>(position))->getComponent<BikeSettings>();
}

BikeSettings& UIManager::LoadBikeValues(std::int32_t position) {
    BikeSettings& settings = SettingsAt(position);
    settings.LoadFromStore();
    return settings;
}

// `_index` is used both for the selector's list and for the catalogue, so the two must have the
// same order. The bike's values must already be loaded.
void UIManager::EnableBikeOnScene(std::int32_t _index) {
    selector->EnableBikeOnScene(_index);
    if (bikeName) bikeName->setText(BikeCatalogue::bike(_index).name);
    SetupUIForBikeSettings(SettingsAt(_index));
}

void UIManager::ToggleNextCar(bool isToggleLeft) {
    if (deltaLine) engine::destroy(*deltaLine);
    // The neighbour is worked out without moving the selector, so its entry and values are ready
    // before the bike appears.
    const std::int32_t next = selector->NeighbourIndex(isToggleLeft);
    const BikeSaves entry = SaveSystem::GetBikeByIndex(next);
    // The bike already chosen for riding has nothing to select.
    show(selectBikeBtn, rememberSelectedBike != next);
    BikeSettings& settings = LoadBikeValues(next);
    EnableBikeOnScene(next);
    if (entry.purchased) {
        // The last owned bike browsed to is the one ridden.
        SaveSystem::SavePurchasedBike(next, true, true, 0, 0, nullptr);
        EnableDisableLockPanel(nullptr, false);
    } else {
        // The settings go along so that the lock panel can show the price and BuyNewBike knows
        // which bike is offered.
        EnableDisableLockPanel(&settings, true);
    }
}

void UIManager::SetupUIForBikeSettings(const BikeSettings& _bikeSettings) {
    comparison.Show(*_bikeSettings.bikeData, *SettingsAt(rememberSelectedBike).bikeData);
}

void UIManager::EnableDisableLockPanel(BikeSettings* _bikeSettings, bool state) {
    show(lockPanel, state);
    show(controlFunctionsPanel, !state);
    OfferShop(!state);
    if (!state || !_bikeSettings) return;
    bikeSettings = _bikeSettings;
    const BikeData& data = *_bikeSettings->bikeData;
    // One price is shown, and gold goes first: 0 dollars and 25 gold shows 25 with the second
    // image.
    const bool inGold = data.price_gold != 0;
    if (priceForBike) priceForBike->setText(std::to_string(inGold ? data.price_gold : data.price_dollars));
    if (currentCurrancyImage) currentCurrancyImage->setSprite(currancyImages[inGold ? 1 : 0]);
}

void UIManager::BuyNewBike() {
    // Empty until a locked bike has been shown, so there is nothing to buy yet.
    if (!bikeSettings) return;
    const BikeData& data = *bikeSettings->bikeData;
    const ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // Both balances must suffice. A currency the bike does not cost has the price 0, so for 25
    // gold and 0 dollars the gold decides.
    if (saves.currency_dollars >= data.price_dollars && saves.currency_gold >= data.price_gold) {
        SaveSystem::SavePurchasedBike(data.bikeIndex, true, true, data.price_dollars, data.price_gold, nullptr);
        SaveSystem::SaveSelectdBike(index(), nullptr);
        EnableDisableLockPanel(nullptr, false);
    } else {
        NotEnoughMoney();
    }
    ActualizeCurrencyInformation();
}

void UIManager::SelectBike() {
    // Set before the comparison is redrawn, so the bike becomes its own reference and the
    // differences go to "0%".
    rememberSelectedBike = index();
    SaveSystem::SaveSelectdBike(index(), nullptr);
    SetupUIForBikeSettings(ShownBike());
    show(selectBikeBtn, false);
}

void UIManager::GetSelectedBike() {
    // The record's bikeIndex is used as a position below, so a bike's index must equal its place
    // in the list.
    const std::int32_t remembered = SettingsAt(rememberSelectedBike).bikeData->bikeIndex;
    // No loading is needed: the remembered bike's values were loaded when it was first shown.
    EnableBikeOnScene(remembered);
    EnableDisableLockPanel(nullptr, false);
    // Browsing may have stored another owned bike as the ridden one: back on the chosen bike, it is
    // the ridden one again, and there is nothing left to select.
    SaveSystem::SaveSelectdBike(remembered, nullptr);
    show(selectBikeBtn, false);
}
