#pragma once
// The catalogue of bikes read from content/bikes.json once per run. Its data records are shared by
// every scene's bike objects, so what the garage sets reaches the bike ridden in the world.
#include "engine/content/ContentReader.h"
#include "game/garage/BikeEntry.h"

#include <vector>

class BikeCatalogue {
public:
    // Throws engine::ContentError naming the file, the bike and the field when the content is wrong.
    static const std::vector<BikeEntry>& bikes();
    static const BikeEntry& bike(int index);
    // The bikes of a catalogue file already in hand.
    static std::vector<BikeEntry> read(const engine::ContentReader& file);
};
