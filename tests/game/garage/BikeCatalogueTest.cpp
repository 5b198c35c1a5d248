/*
 * Checks the bikes the game offers at three points: as the loaded catalogue, as the reader's
 * answer to spoiled content, and as the values on a bike that is ridden. The catalogue tests ask
 * for properties that must hold across the list, so bikes can be retuned without touching them.
 * The fault tests change one thing in a copy of bikes.json and compare the reader's message word
 * for word. The last test reads the same file and follows its numbers through to the physics body
 * and the bike's settings.
 */
#include "game/garage/BikeCatalogue.h"

#include "engine/content/ContentFile.h"
#include "support/RideFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Failures name the bike where the name is already known to matter; the index is checked first,
// because a bike's index has to equal its place in the list.
TEST(BikeCatalogue, EveryBikeIsCompleteAndNumberedByItsPosition) {
    const auto& bikes = BikeCatalogue::bikes();
    // An assertion rather than an expectation, because the checks below index bikes[0].
    ASSERT_GE(bikes.size(), 6u);
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        const BikeEntry& bike = bikes[i];
        EXPECT_EQ(bike.data->bikeIndex, static_cast<int>(i));
        EXPECT_FALSE(bike.name.empty());
        EXPECT_GT(bike.data->maxSpeed, 0.0f) << bike.name;
        EXPECT_GT(bike.baseSpeed, 0) << bike.name;
    }
    // A cheap starter that is owned from the start, something dear, something for gold, a manual
    // gearbox and a bike with flashing lights.
    EXPECT_EQ(bikes[0].data->price_dollars, 0);
    // Asks whether some bike fits, not which one, so the list can be reordered behind the starter.
    EXPECT_TRUE(
        std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.data->price_dollars >= 50000; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.data->price_gold > 0; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return !b.automaticGear; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.flashingLights; }));
    // Sorting brings equal styles together, and std::unique returns the end only when no two
    // neighbours are equal. With {a, b, b} it would return the position after the first b, and the
    // check fails.
    std::vector<std::string> styles;
    for (const BikeEntry& b : bikes) styles.push_back(b.style);
    std::sort(styles.begin(), styles.end());
    EXPECT_EQ(std::unique(styles.begin(), styles.end()), styles.end()); // each bike its own model
}

TEST(BikeCatalogue, AFaultNamesTheBikeAndTheField) {
    // The names in the expected messages come from the file itself, so renaming a bike doesn't
    // break these cases.
    const nlohmann::json original = engine::ContentFile::load("bikes.json");
    const std::string scout = "content/bikes.json: bike \"" + original["bikes"][0]["name"].get<std::string>() + "\": ";
    const std::string second = "content/bikes.json: bike \"" + original["bikes"][1]["name"].get<std::string>() + "\": ";
    struct Case {
        // Edits the copy it is given and must introduce one fault, so that the message can't be
        // about another.
        std::function<void(nlohmann::json&)> spoil;
        std::string message;
    };
    // Bikes are cited by name, except where the name is what is missing: then the message falls
    // back to the position, bikes[2]. List entries are cited by position too: in {-10, 90} the -10
    // lies within -50..50, so the fault is reported at gears[1].
    const Case cases[] = {
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["mass"] = 9000; },
         scout + "tuning.mass: 9000 is out of range 50..2000"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["Radius"] = 0; },
         scout + "tuning.Radius: 0 is out of range 0.1..1.5"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["springs"] = "stiff"; },
         scout + "tuning.springs must be a number"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["massive"] = 1; },
         scout + "tuning.massive is not a tuning value"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["gears"] = {5}; },
         scout + "tuning.gears must list reverse and at least one gear"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["gears"] = {-10, 90}; },
         scout + "tuning.gears[1]: 90 is out of range -50..50"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"]["shiftCentre"] = {0, 1}; },
         scout + "tuning.shiftCentre must be [x, y, z]"},
        {[](nlohmann::json& j) { j["bikes"][0]["tuning"] = 3; }, scout + "tuning must be an object"},
        {[](nlohmann::json& j) { j["bikes"][1]["price_dollars"] = -1; },
         second + "price_dollars: -1 is out of range 0..10000000"},
        {[](nlohmann::json& j) { j["bikes"][1].erase("price_gold"); }, second + "price_gold is missing"},
        {[](nlohmann::json& j) { j["bikes"][1]["wheelColor"] = "#12345"; },
         second + "wheelColor must be a colour #RRGGBB or #RRGGBBAA"},
        {[](nlohmann::json& j) { j["bikes"][1]["base"]["handling"] = 101; },
         second + "base.handling: 101 is out of range 0..100"},
        {[](nlohmann::json& j) { j["bikes"][1]["index"] = 4; }, second + "index must be 1, its position"},
        {[](nlohmann::json& j) { j["bikes"][2].erase("name"); }, "content/bikes.json: bikes[2].name is missing"},
        {[](nlohmann::json& j) { j["bikes"] = nlohmann::json::array(); },
         "content/bikes.json: bikes must list at least one bike"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, as faults left in a shared document would let an earlier one
        // be reported first.
        nlohmann::json document = original;
        c.spoil(document);
        try {
            // Reading is expected to throw. If it returns, the next line records a failure and the
            // loop goes on to the remaining cases.
            BikeCatalogue::read(engine::ContentReader("bikes.json", document));
            ADD_FAILURE() << "read without a fault: " << c.message;
        } catch (const engine::ContentError& error) {
            // The expected side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

class BikeTuningOnTheTrack : public RideFixture {};

// What content tunes is what the ridden bike has; what it leaves alone keeps the riding default.
TEST_F(BikeTuningOnTheTrack, TheRiddenBikeCarriesItsTuning) {
    const nlohmann::json tuning = engine::ContentFile::load("bikes.json")["bikes"][0]["tuning"];
    // The comparison below needs both kinds of field: some that content sets and one, maxTurn,
    // that it leaves out. If the file changes in that respect, the test stops here instead of
    // comparing the wrong things.
    ASSERT_TRUE(tuning.contains("mass") && tuning.contains("springs") && tuning.contains("Weight"));
    ASSERT_FALSE(tuning.contains("maxTurn"));
    BikeControl& ridden = startTrack();
    // Exact equality is fair here, since both sides come from the same number in the file
    // converted to float.
    EXPECT_EQ(body().mass(), tuning["mass"].get<float>());
    EXPECT_EQ(ridden.bikeSetting.springs, tuning["springs"].get<float>());
    EXPECT_EQ(ridden.bikeWheels.setting.Weight, tuning["Weight"].get<float>());
    // A newly built BikeSetting supplies the default, so changing that default needs no change
    // here.
    EXPECT_EQ(ridden.bikeSetting.maxTurn, BikeSetting().maxTurn);
}
