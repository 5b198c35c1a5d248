/*
 * Copies a part's stored level and price into its panel line, and sells the next level by charging
 * the saved cash, raising the line's own values and storing them for one bike.
 */
#include "game/garage/UpgradeSettings.h"

#include "game/save/SaveSystem.h"

#include <string>

void UpgradeSettings::SetValuesFromSave(const BikeUpgradeSaves& saves) {
    lvl = saves.lvl;
    maxLvl = saves.maxLvl;
    priceForUpdate = saves.priceForUpdate;
    UpdateUI();
}

void UpgradeSettings::UpdateUI() {
    if (engine::Slider* slider = lvlSlider.get()) {
        slider->setMaxValue(static_cast<float>(maxLvl));
        slider->setValue(static_cast<float>(lvl));
    }
    if (engine::Text* price = priceText.get()) price->setText(std::to_string(priceForUpdate));
    if (engine::Text* level = lvlText.get()) level->setText(std::to_string(lvl));
}

bool UpgradeSettings::BuyUpgrade(std::int32_t index) {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    if (saves.currency_dollars < priceForUpdate || lvl >= maxLvl) return false; // a damaged save may hold more
    saves.currency_dollars -= priceForUpdate;
    SaveSystem::SaveData(saves);
    ++lvl;
    // Added only after the cash was taken, so the buyer pays the price that was shown; a level
    // bought at 5000 makes the next one cost 7000.
    priceForUpdate += kPriceStep;
    UpdateUI();
    SaveSystem::SaveBikeUpgrades(partType, lvl, maxLvl, priceForUpdate, index);
    return true;
}
