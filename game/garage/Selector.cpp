/*
 * Collects the root's children as the bike list, hides them all and then shows the one at `index`.
 * InitializeObjects may be called before start, which then leaves the list alone.
 */
#include "game/garage/Selector.h"

#include "engine/core/MathUtil.h"
#include "game/save/SaveSystem.h"

#include <cassert>

void Selector::start() {
    if (!alreadyInitialized) InitializeObjects();
}

void Selector::InitializeObjects() {
    assert(BikeRoot && "a Selector is given the root its bikes hang under");
    for (engine::Transform* child : BikeRoot->children()) {
        bikeList.emplace_back(child->gameObject());
        child->gameObject().setActive(false);
    }
    std::int32_t selected = SaveSystem::GetLastSelectedBike().index;
    // A stored position outside the list falls back to the first bike.
    index = selected < 0 || selected >= static_cast<std::int32_t>(bikeList.size()) ? 0 : selected;
    EnableBikeOnScene(index);
    alreadyInitialized = true;
}

void Selector::EnableBikeOnScene(std::int32_t _index) {
    // The old bike must be hidden before `index` moves, because CurrentBike follows it.
    CurrentBike().setActive(false);
    index = _index;
    engine::GameObject& bike = CurrentBike();
    bike.transform().setPositionAndRotation(BikeRoot->position(), engine::math::euler(rotationAngle));
    bike.setActive(true);
}

std::int32_t Selector::NeighbourIndex(bool isToggleLeft) const {
    const std::int32_t count = static_cast<std::int32_t>(bikeList.size());
    // With 3 bikes, left of 0 is 2 and right of 2 is 0.
    const std::int32_t next = index + (isToggleLeft ? -1 : 1);
    if (next < 0) return count - 1;
    return next >= count ? 0 : next;
}

void Selector::ToggleNextCar(bool isToggleLeft) { EnableBikeOnScene(NeighbourIndex(isToggleLeft)); }

void Selector::BikeSelect() { SaveSystem::SaveSelectdBike(index, nullptr); }
