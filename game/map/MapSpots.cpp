/*
 * Collects the pickups once, then filters them by liveness at each visit; entries point into the
 * look, which must outlive them.
 */
#include "game/map/MapSpots.h"

#include "game/quests/props/GetGold.h"
#include "game/services/GetFreeCoinsEvent.h"

void MapSpots::collect(const MapLook& look) {
    entries_.clear();
    gather<GetGold>(look.gold, [](const GetGold& gold) { return !gold.collected(); });
    gather<GetFreeCoinsEvent>(look.freeCoins);
}

void MapSpots::forEachLive(const std::function<void(const Spot&)>& visit) const {
    // Liveness comes first, as position() dereferences the handle unchecked.
    for (const Entry& entry : entries_)
        if (entry.live()) visit({entry.position(), *entry.sprite});
}
