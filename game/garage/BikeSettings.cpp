#include "game/garage/BikeSettings.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/riding/BikeControl.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"

void BikeSettings::start() {
    bikeControl = getComponent<BikeControl>();
    bikeControl->bikeSetting.bikePower = bikeData->maxSpeed;
    bikeControl->bikeSetting.shiftPower = bikeData->maxSpeed + 50.0f;
}

void BikeSettings::LoadFromSaves(const BikeSaves& saves) {
    const BikeUpgradeStatistics& stats = saves.bikeStats;
    bikeData->maxSpeed = static_cast<float>(stats.speedStat != 0 ? stats.speedStat : speed);
    bikeData->handling = static_cast<float>(stats.handlingStat != 0 ? stats.handlingStat : handling);
    bikeData->offroad = static_cast<float>(stats.offroadStat != 0 ? stats.offroadStat : offroad);
    bodyColor.ColorBikeFromSavedText(saves.colorBody);
    wheelsColor.ColorBikeFromSavedText(saves.colorWheels);
}

void BikeSettings::LoadFromStore() {
    // No progress yet (or no entry for this bike): the default entry, whose zero statistics and
    // never-painted colours leave the base values and the catalogue's look.
    const bool stored = engine::ServiceRegistry::current().preferences().hasKey(PrefKeys::Saves);
    LoadFromSaves(stored ? SaveSystem::GetBikeByIndex(bikeData->bikeIndex) : BikeSaves());
}
