#pragma once
// The garage's menu controller: the main, play, settings, upgrade and paint menus and the back
// button, the balances, the not-enough-money notice, the ways into the world, the rate-us check at
// entry; and the bike browser on the turntable: paging through the bikes of the garage's
// Selector, the comparison with the ridden bike, the lock panel with the price, buying and
// choosing a bike.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"
#include "game/core/Singleton.h"
#include "game/garage/BikeComparison.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class BikePaintShop;
class BikeSettings;
class GameSettings;
class LimitCameraRotation;
class RateUsMenu;
class Selector;

class UIManager : public Singleton<UIManager> {
public:
    enum class MenuType : std::int32_t { MAIN, SETTINGS, UPGRADE, RECOLOR, PLAY };

    static constexpr float kNoticeShown = 2.0f; // seconds of game time
    static constexpr int kCameraRaise = 5;      // what a panel adds to the priority of its view
    static constexpr float kDimmed = 0.4f;      // the opacity of a control not offered

    MenuType menuType = MenuType::MAIN;
    // True unless a level button of the garage started a career series: the world's continue button
    // reads it across the scene load, and a world entered any other way (a ride button, the command
    // line) runs no series.
    static inline bool isFreeRide = true;

    // The main menu.
    engine::Handle<engine::GameObject> generalBikeSelection, arrows, mainSelectionBikePanel;
    // The main menu's ways into the shop, offered only for an owned bike: a locked one shows them dimmed.
    engine::Handle<engine::FadingGroup> upgradeMenuButton, repaintMenuButton;
    // The panels of the upgrades, the paint and the settings come from layouts of their own; each
    // is found by name when the garage starts, and a garage without one skips it.
    engine::Handle<engine::GameObject> settingsPanel, upgradeBikePanel, repaintBikePanel;
    // The controls page, opened from the settings panel; the back button returns to settings.
    engine::Handle<engine::GameObject> controlsPanel;
    engine::Handle<BikePaintShop> paintShop;
    engine::Handle<GameSettings> gameSettings;
    engine::Handle<engine::GameObject> playMenuPanel, levelPanel, bikePerforancePanel, returnToSelectedBike;
    engine::Handle<engine::Slider> playModeProgressionSlider;
    engine::Handle<engine::Text> playModeProgressionText;
    engine::Handle<engine::GameObject> lockPanel, controlFunctionsPanel;
    engine::Handle<engine::GameObject> settingsButton, returnBackButton;
    engine::Handle<engine::Text> currentCurrency_Dollars, currentCurrency_Gold;
    engine::Handle<engine::GameObject> noMoney, noVideo;
    engine::Handle<RateUsMenu> rateUs;
    engine::Handle<engine::VirtualCamera> playCamera, repaintCamera;
    engine::Handle<LimitCameraRotation> cameraRotation;
    engine::Handle<engine::Button> purchaseBtn;

    // The browser: the garage's bike holder, the bike chosen for riding, the bike on the lock panel.
    engine::Handle<Selector> selector;
    std::int32_t rememberSelectedBike = 0;
    engine::Handle<BikeSettings> bikeSettings;
    engine::Handle<engine::GameObject> selectBikeBtn;
    engine::Handle<engine::Text> bikeName;
    engine::Handle<engine::Text> priceForBike;
    std::array<std::string, 2> currancyImages{"cash", "gold"}; // the icons' sprites: cash, gold
    engine::Handle<engine::Image> currentCurrancyImage;
    BikeComparison comparison;
    engine::Handle<engine::GameObject> deltaLine;

    // The operations the garage's controls call, registered before its layout is built; then the
    // layout's panels and texts are taken.
    static void AddOperations(engine::UiOperations& operations);
    void Bind(const engine::UiLayout& layout);

    void start() override;

    // Menus; `state` true opens, false closes.
    void EnableDisableMainMenu(bool state);
    void EnableDisableBackButton(bool state);
    void EnableDisableSettingsMenu(bool state);
    void EnableDisableControlsMenu(bool state);
    void EnableDisableUpgradeMenu(bool state);
    void EnableDisableRepaintMenu(bool state);
    void EnableDisablePlayPanel(bool state);
    void ReturnToMainMenu();
    // The shop, on the shown bike: a part's next level, and the paint previewed on the turntable.
    // A bike not owned takes neither: buying a part would otherwise store it as owned.
    void BuyBikeUpgrade(std::int32_t partIndex);
    void RepaintBike();

    void EnterTrafficMode();
    void EnterFreeMode();
    void ActualizeCurrencyInformation();
    void RateTheApp();
    // Asks for the free-coins video; with none ready, says so.
    void GetFreeCoins();
    // The notice shown, shaken and hidden again when a purchase finds too little money.
    void NotEnoughMoney();
    void NoVideoReady();

    // The browser: the position of the shown bike, and its settings.
    std::int32_t index() const;
    BikeSettings& ShownBike() const;
    void ToggleNextCar(bool isToggleLeft);
    void EnableBikeOnScene(std::int32_t _index);
    void SetupUIForBikeSettings(const BikeSettings& _bikeSettings);
    void EnableDisableLockPanel(BikeSettings* _bikeSettings, bool state);
    void BuyNewBike();
    void SelectBike();
    void GetSelectedBike();

private:
    // Shows `notice`, shakes it, and hides it after a while (then calls `hidden`).
    void flash(engine::GameObject& notice, const char* hideName, std::function<void()> hidden);

    // The bike of a holder position, its stored values and paint (or its base ones) loaded.
    BikeSettings& LoadBikeValues(std::int32_t position);
    void ReturnPreviewedColor();
    bool ShownBikeOwned() const;
    void OfferShop(bool offered);
    BikeSettings& SettingsAt(std::int32_t position) const;
    void FindPanelsOfOtherLayouts();
    void CameraSwipe(bool canSwipe);
    // The arrows and, until the first browse, the hint that names them and the swipe.
    void ShowBrowsing(bool state);
    void RaiseView(const engine::Handle<engine::VirtualCamera>& view, bool state);
};
