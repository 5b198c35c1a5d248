#include "game/garage/BikeSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/riding/BikeControl.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"

#include <string>

void BikeSettings::start() {
    bikeControl = getComponent<BikeControl>();
    bikeControl->bikeSetting.bikePower = bikeData->maxSpeed;
    bikeControl->bikeSetting.shiftPower = bikeData->maxSpeed + 50.0f;
}

namespace {

// A stored value, or the base one where none is stored (0) or the save is damaged (below 0: an
// engine power below 0 would leave the bike standing).
float StoredOrBase(std::int32_t stored, std::int32_t base, std::int32_t bikeIndex, const char* name) {
    if (stored < 0)
        engine::Log::warning("saves: bike " + std::to_string(bikeIndex) + "'s " + name + " " + std::to_string(stored) +
                             " is damaged; its base value " + std::to_string(base) + " is used");
    return static_cast<float>(stored > 0 ? stored : base);
}

} // namespace

void BikeSettings::LoadFromSaves(const BikeSaves& saves) {
    const BikeUpgradeStatistics& stats = saves.bikeStats;
    const std::int32_t bike = bikeData->bikeIndex;
    bikeData->maxSpeed = StoredOrBase(stats.speedStat, speed, bike, "speedStat");
    bikeData->handling = StoredOrBase(stats.handlingStat, handling, bike, "handlingStat");
    bikeData->offroad = StoredOrBase(stats.offroadStat, offroad, bike, "offroadStat");
    bodyColor.ColorBikeFromSavedText(saves.colorBody);
    wheelsColor.ColorBikeFromSavedText(saves.colorWheels);
}

void BikeSettings::LoadFromStore() {
    // No progress yet (or no entry for this bike): the default entry, whose zero statistics and
    // never-painted colours leave the base values and the catalogue's look.
    const bool stored = engine::ServiceRegistry::current().preferences().hasKey(PrefKeys::Saves);
    LoadFromSaves(stored ? SaveSystem::GetBikeByIndex(bikeData->bikeIndex) : BikeSaves());
}
