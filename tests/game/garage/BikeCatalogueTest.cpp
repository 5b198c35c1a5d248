#include "game/garage/BikeCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BikeCatalogue, EveryBikeIsCompleteAndNumberedByItsPosition) {
    const auto& bikes = BikeCatalogue::bikes();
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
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.data->price_dollars >= 50000; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.data->price_gold > 0; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return !b.automaticGear; }));
    EXPECT_TRUE(std::any_of(bikes.begin(), bikes.end(), [](const BikeEntry& b) { return b.flashingLights; }));
    std::vector<std::string> styles;
    for (const BikeEntry& b : bikes) styles.push_back(b.style);
    std::sort(styles.begin(), styles.end());
    EXPECT_EQ(std::unique(styles.begin(), styles.end()), styles.end()); // each bike its own model
}
