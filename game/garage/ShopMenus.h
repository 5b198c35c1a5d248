#pragma once
// Stands in for the garage's menu controller over the upgrade, paint and settings panels until
// that controller opens them itself: opens and closes them from their entry buttons, loads the
// upgrade lines, runs the paint preview, stores the settings on closing, and ties every purchase
// to the bike the garage's holder shows, with the not-enough-money notice.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstdint>

class BikePaintShop;
class BikeSettings;
class GameSettings;
class Selector;

class ShopMenus : public engine::Component {
public:
    enum class MenuType { MAIN, SETTINGS, UPGRADE, RECOLOR };
    static constexpr float kNoMoneyShown = 2.0f; // seconds

    MenuType menuType = MenuType::MAIN;
    engine::Handle<engine::GameObject> upgradeBikePanel;
    engine::Handle<engine::GameObject> repaintBikePanel;
    engine::Handle<engine::GameObject> settingsPanel;
    engine::Handle<engine::GameObject> entries;
    engine::Handle<engine::GameObject> returnBackButton;
    engine::Handle<engine::GameObject> noMoney; // may be absent
    engine::Handle<Selector> selector;
    engine::Handle<BikePaintShop> paintShop;
    engine::Handle<GameSettings> settings;

    void EnableDisableUpgradeMenu(bool state);
    void EnableDisableRepaintMenu(bool state);
    void EnableDisableSettingsMenu(bool state);
    void ReturnToMainMenu();
    void BuyBikeUpgrade(std::int32_t partIndex);
    void RepaintBike();

private:
    void showPanel(engine::GameObject& panel, bool state, MenuType opened);
    void NotEnoughMoney();
    BikeSettings& shownBike() const;
};
