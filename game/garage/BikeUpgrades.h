#pragma once
// The garage's upgrade panel: the five part lines of the shown bike, loaded from the settings
// record, and the purchase of a part's next level, which raises one value of the bike by 10 and
// stores the bike's new values. The menu controller shows the results (balance, comparison, the
// not-enough-money notice).
#include "game/core/Singleton.h"
#include "game/garage/UpgradeSettings.h"

#include <cstdint>

class BikeSettings;

class BikeUpgrades : public Singleton<BikeUpgrades> {
public:
    static constexpr float kValueStep = 10.0f; // what one level adds to the bike's value
    // Below the cheapest level's price a purchase shows the not-enough-money notice.
    static constexpr std::int32_t kNoMoneyBelow = BikeUpgradeSaves().priceForUpdate;

    struct Purchase {
        bool bought = false;
        bool notEnoughMoney = false; // the balance before was below the cheapest level
    };

    UpgradeSettings EngineUpgrade{UpgradeParts::ENGINE};
    UpgradeSettings TurboUpgrade{UpgradeParts::TURBO};
    UpgradeSettings TiresUpgrade{UpgradeParts::TIRES};
    UpgradeSettings TransmissionUpgrade{UpgradeParts::TRANSMISSION};
    UpgradeSettings SuspensionUpgrade{UpgradeParts::SUSPENSION};

    // Loads the five lines of the bike at `bikeIndex`; a pair asked for the first time is stored.
    void GetUpgradeSaves(std::int32_t bikeIndex);
    // The line of a part (0 to 4, the part's value), or nullptr for any other number.
    UpgradeSettings* Line(std::int32_t partIndex);
    // Buys the next level of part `partIndex` for `bike`, the shown bike at position `index`.
    Purchase BuyBikeUpgrade(std::int32_t partIndex, BikeSettings& bike, std::int32_t index);
};
