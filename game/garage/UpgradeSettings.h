#pragma once
// One line of the upgrade panel: a part's level on the shown bike, its highest level and the
// price of the next one, the bar and texts that show them, and the purchase of the next level.
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/BikeUpgradeSaves.h"
#include "game/save/UpgradeParts.h"

#include <cstdint>

class UpgradeSettings {
public:
    static constexpr std::int32_t kPriceStep = 2000; // each level costs this much more than the last

    UpgradeParts partType;
    std::int32_t lvl = 0;
    std::int32_t maxLvl = BikeUpgradeSaves().maxLvl;
    std::int32_t priceForUpdate = BikeUpgradeSaves().priceForUpdate;
    engine::Handle<engine::Slider> lvlSlider;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> lvlText;

    explicit UpgradeSettings(UpgradeParts part) : partType(part) {}

    void SetValuesFromSave(const BikeUpgradeSaves& saves);
    void UpdateUI();
    // Buys the next level for the bike at `index`: false, and nothing changes, with too little
    // cash or at the highest level.
    bool BuyUpgrade(std::int32_t index);
};
