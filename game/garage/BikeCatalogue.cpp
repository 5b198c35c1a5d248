/*
 * Reads the bike list from JSON into BikeEntry records, checking numbers against the limits below
 * as it goes. bikes() loads the file once and shares the result; bike() picks an entry from it by
 * index.
 */
#include "game/garage/BikeCatalogue.h"

using engine::ContentReader;

namespace {

constexpr const char* kFile = "bikes.json";
constexpr int kMaxPriceDollars = 10'000'000;
constexpr int kMaxPriceGold = 100'000;
constexpr float kMaxTopSpeed = 400.0f; // km/h; also the engine power handed to the physics
constexpr int kMaxRating = 100;        // handling and off-road ratings

BikeEntry readBike(const ContentReader& item, int position) {
    BikeEntry entry;
    entry.name = item["name"].text();
    // The name is read first so that the remaining fields go through a reader labelled with it.
    const ContentReader bike = item.entry("bike \"" + entry.name + "\"");
    entry.style = bike["style"].text();
    entry.data = std::make_shared<BikeData>();
    entry.data->bikeIndex = bike["index"].integer();
    // bike() looks entries up by position, so the two must agree: the third bike in the file needs
    // index 2.
    if (entry.data->bikeIndex != position) bike["index"].fail("must be " + std::to_string(position) + ", its position");
    entry.data->price_dollars = bike["price_dollars"].integer(0, kMaxPriceDollars);
    entry.data->price_gold = bike["price_gold"].integer(0, kMaxPriceGold);
    entry.data->maxSpeed = bike["maxSpeed"].number(1.0f, kMaxTopSpeed);
    entry.data->handling = bike["handling"].number(0.0f, kMaxRating);
    entry.data->offroad = bike["offroad"].number(0.0f, kMaxRating);
    const ContentReader base = bike["base"];
    entry.baseSpeed = base["speed"].integer(1, static_cast<int>(kMaxTopSpeed));
    entry.baseOffroad = base["offroad"].integer(0, kMaxRating);
    entry.baseHandling = base["handling"].integer(0, kMaxRating);
    entry.bodyColor = bike["bodyColor"].color();
    entry.wheelColor = bike["wheelColor"].color();
    // These two flags and the tuning may be left out; a bike without them has no flashing lights
    // and an automatic gear.
    entry.flashingLights = bike.boolean("flashingLights", false);
    entry.automaticGear = bike.boolean("automaticGear", true);
    if (bike.has("tuning")) entry.tuning = BikeTuning::read(bike["tuning"]);
    return entry;
}

} // namespace

std::vector<BikeEntry> BikeCatalogue::read(const ContentReader& file) {
    const ContentReader list = file["bikes"];
    const std::vector<ContentReader> items = list.items();
    if (items.empty()) list.fail("must list at least one bike");
    std::vector<BikeEntry> bikes;
    for (const ContentReader& item : items) bikes.push_back(readBike(item, static_cast<int>(bikes.size())));
    return bikes;
}

const std::vector<BikeEntry>& BikeCatalogue::bikes() {
    // A function-local static: the first call reads the file and later calls return the same
    // vector, so references to its entries stay valid. If reading throws, the next call tries
    // again.
    static const std::vector<BikeEntry> catalogue = read(ContentReader::load(kFile));
    return catalogue;
}

// at() throws on an index outside the list; a negative one turns into a huge unsigned value and is
// refused too.
const BikeEntry& BikeCatalogue::bike(int index) { return bikes().at(static_cast<std::size_t>(index)); }
