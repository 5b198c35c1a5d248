/*
 * Turns a bought part level into a higher value in the bike's shared record and then into stored
 * statistics. The five lines hold one bike at a time, so GetUpgradeSaves must run for the shown
 * bike before BuyBikeUpgrade.
 */
#include "game/garage/BikeUpgrades.h"

#include "game/garage/BikeSettings.h"
#include "game/save/SaveSystem.h"

namespace {

// The value of the bike's data that a part raises.
float BikeData::* RaisedValue(UpgradeParts part) {
    switch (part) {
    case UpgradeParts::ENGINE:
    case UpgradeParts::TURBO: return &BikeData::maxSpeed;
    case UpgradeParts::SUSPENSION:
    case UpgradeParts::TIRES: return &BikeData::handling;
    case UpgradeParts::TRANSMISSION: return &BikeData::offroad;
    }
    // BuyBikeUpgrade uses the result unchecked, so a new part needs its own case above.
    return nullptr;
}

} // namespace

void BikeUpgrades::GetUpgradeSaves(std::int32_t bikeIndex) {
    for (UpgradeSettings* line :
         {&EngineUpgrade, &TurboUpgrade, &TiresUpgrade, &TransmissionUpgrade, &SuspensionUpgrade})
        line->SetValuesFromSave(SaveSystem::GetBikeUpgradeSettings(line->partType, bikeIndex));
}

UpgradeSettings* BikeUpgrades::Line(std::int32_t partIndex) {
    switch (partIndex) {
    case static_cast<std::int32_t>(UpgradeParts::ENGINE): return &EngineUpgrade;
    case static_cast<std::int32_t>(UpgradeParts::SUSPENSION): return &SuspensionUpgrade;
    case static_cast<std::int32_t>(UpgradeParts::TIRES): return &TiresUpgrade;
    case static_cast<std::int32_t>(UpgradeParts::TRANSMISSION): return &TransmissionUpgrade;
    case static_cast<std::int32_t>(UpgradeParts::TURBO): return &TurboUpgrade;
    default: return nullptr;
    }
}

BikeUpgrades::Purchase BikeUpgrades::BuyBikeUpgrade(std::int32_t partIndex, BikeSettings& bike, std::int32_t index) {
    Purchase purchase;
    // The balance is read before the purchase can change it. Both results can be false, as for an
    // unknown part with enough money, so callers test each one.
    purchase.notEnoughMoney = SaveSystem::CreateOrGetSaves().currency_dollars < kNoMoneyBelow;
    UpgradeSettings* line = Line(partIndex);
    if (!line || !line->BuyUpgrade(index)) return purchase;
    purchase.bought = true;
    BikeData& data = *bike.bikeData;
    data.*RaisedValue(line->partType) += kValueStep;
    // The totals are stored, not the steps: an engine level on a maxSpeed of 120 stores 130. The
    // constructor takes offroad, speed, handling, in that order.
    const BikeUpgradeStatistics stats(static_cast<std::int32_t>(data.offroad), static_cast<std::int32_t>(data.maxSpeed),
                                      static_cast<std::int32_t>(data.handling));
    SaveSystem::SavePurchasedBike(index, true, true, 0, 0, &stats);
    return purchase;
}
