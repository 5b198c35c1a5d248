/*
 * Swaps one panel at a time with the entry buttons through showPanel, which also records which
 * menu was opened. ReturnToMainMenu picks what to close from that record. Purchases take both the
 * settings and the position of the bike the selector shows.
 */
#include "game/garage/ShopMenus.h"

#include "game/garage/BikePaintShop.h"
#include "game/garage/BikeSettings.h"
#include "game/garage/BikeUpgrades.h"
#include "game/garage/Selector.h"
#include "game/ui/GameSettings.h"

void ShopMenus::showPanel(engine::GameObject& panel, bool state, MenuType opened) {
    panel.setActive(state);
    entries->setActive(!state);
    returnBackButton->setActive(state);
    // Closing leaves menuType as it is; ReturnToMainMenu resets it at its end.
    if (state) menuType = opened;
}

void ShopMenus::EnableDisableUpgradeMenu(bool state) {
    BikeUpgrades::Instance().GetUpgradeSaves(selector->index);
    showPanel(*upgradeBikePanel, state, MenuType::UPGRADE);
}

void ShopMenus::EnableDisableRepaintMenu(bool state) {
    showPanel(*repaintBikePanel, state, MenuType::RECOLOR);
    if (state) paintShop->Open(shownBike());
    else paintShop->Close();
}

void ShopMenus::EnableDisableSettingsMenu(bool state) { showPanel(*settingsPanel, state, MenuType::SETTINGS); }

void ShopMenus::ReturnToMainMenu() {
    settings->SaveCurrentSettings(); // while the settings menu is still the open one
    switch (menuType) {
    case MenuType::MAIN: break;
    case MenuType::SETTINGS: EnableDisableSettingsMenu(false); break;
    case MenuType::UPGRADE: EnableDisableUpgradeMenu(false); break;
    case MenuType::RECOLOR:
        // The preview timer stops before the colour goes back, or its next tick would paint the
        // picker's colour again.
        EnableDisableRepaintMenu(false);
        paintShop->ReturnColor();
        break;
    }
    menuType = MenuType::MAIN;
}

void ShopMenus::BuyBikeUpgrade(std::int32_t partIndex) {
    const BikeUpgrades::Purchase purchase =
        BikeUpgrades::Instance().BuyBikeUpgrade(partIndex, shownBike(), selector->index);
    // Tested on its own, since a purchase can fail without the balance being below the cheapest
    // level.
    if (purchase.notEnoughMoney) NotEnoughMoney();
}

void ShopMenus::RepaintBike() {
    if (!paintShop->RepaintBike(selector->index)) NotEnoughMoney();
}

void ShopMenus::NotEnoughMoney() {
    engine::GameObject* notice = noMoney.get();
    if (!notice) return;
    notice->setActive(true);
    invoke("HideNoMoney", kNoMoneyShown, [this] {
        if (engine::GameObject* shown = noMoney.get()) shown->setActive(false);
        paintShop->ReturnColor();
    });
}

BikeSettings& ShopMenus::shownBike() const { return *selector->CurrentBike().getComponent<BikeSettings>(); }
