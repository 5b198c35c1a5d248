// Every bike of the catalogue on the test track: each is as fast as it is listed, price buys
// performance, the brakes and the tyres hold like a motorcycle's, jumps land straight and no bike
// is fast enough to pass through a wall.
#include "game/garage/BikeCatalogue.h"
#include "support/BikeTrial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

int bikeCount() { return static_cast<int>(BikeCatalogue::bikes().size()); }
const BikeData& listed(int index) { return *BikeCatalogue::bike(index).data; }

// Measured once: every run is a scripted ride of a few simulated minutes.
const std::vector<BikeFigures>& figures() {
    static const std::vector<BikeFigures> measured = [] {
        std::vector<BikeFigures> all;
        for (int i = 0; i < bikeCount(); ++i) all.push_back(BikeTrial::measure(i));
        return all;
    }();
    return measured;
}

TEST(CatalogueBikes, EachRunsToItsListedTopSpeedAndStaysUpright) {
    for (int i = 0; i < bikeCount(); ++i) {
        const BikeFigures& f = figures()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(f.topSpeed, listed(i).maxSpeed, 0.05f * listed(i).maxSpeed) << BikeCatalogue::bike(i).name;
        EXPECT_TRUE(f.stayedUp) << BikeCatalogue::bike(i).name;
    }
}

TEST(CatalogueBikes, PriceBuysTopSpeedAndPull) {
    std::vector<int> byPrice(static_cast<std::size_t>(bikeCount()));
    std::iota(byPrice.begin(), byPrice.end(), 0);
    // Gold is the dear currency: any gold price is above every cash price.
    std::sort(byPrice.begin(), byPrice.end(), [](int a, int b) {
        return std::make_pair(listed(a).price_gold, listed(a).price_dollars) <
               std::make_pair(listed(b).price_gold, listed(b).price_dollars);
    });
    for (std::size_t k = 1; k < byPrice.size(); ++k) {
        const BikeFigures& cheaper = figures()[static_cast<std::size_t>(byPrice[k - 1])];
        const BikeFigures& dearer = figures()[static_cast<std::size_t>(byPrice[k])];
        const std::string pair =
            BikeCatalogue::bike(byPrice[k - 1]).name + " then " + BikeCatalogue::bike(byPrice[k]).name;
        EXPECT_GT(dearer.topSpeed, cheaper.topSpeed) << pair;
        ASSERT_GT(dearer.toHundred, 0.0f) << pair;
        EXPECT_LT(dearer.toHundred, cheaper.toHundred) << pair;
    }
    // The free bike is a learner's, the dearest one pulls like a superbike.
    EXPECT_GT(figures()[static_cast<std::size_t>(byPrice.front())].toHundred, 8.0f);
    EXPECT_LT(figures()[static_cast<std::size_t>(byPrice.back())].toHundred, 5.0f);
}

TEST(CatalogueBikes, BrakesStopFromAHundredInFiftyToSeventyMetresWithoutLiftingTheRear) {
    for (int i = 0; i < bikeCount(); ++i) {
        const BikeFigures& f = figures()[static_cast<std::size_t>(i)];
        const std::string& name = BikeCatalogue::bike(i).name;
        EXPECT_GE(f.brakingDistance, 50.0f) << name;
        EXPECT_LE(f.brakingDistance, 70.0f) << name;
        EXPECT_GE(f.brakingG, 1.0f) << name;
        EXPECT_LE(f.brakingG, 1.4f) << name;
        EXPECT_FALSE(f.rearLifted) << name;
        EXPECT_LT(f.brakingPitch, 6.0f) << name; // the nose dips; it does not pitch or bounce
    }
}

TEST(CatalogueBikes, CornersAtAboutOneGAndHandlingTightensTheTurn) {
    int sharpest = 0, bluntest = 0;
    for (int i = 0; i < bikeCount(); ++i) {
        const BikeFigures& f = figures()[static_cast<std::size_t>(i)];
        EXPECT_GT(f.lateralG, 0.8f) << BikeCatalogue::bike(i).name;
        EXPECT_LT(f.lateralG, 1.15f) << BikeCatalogue::bike(i).name;
        if (listed(i).handling > listed(sharpest).handling) sharpest = i;
        if (listed(i).handling < listed(bluntest).handling) bluntest = i;
    }
    // The best handler turns visibly tighter than the worst.
    EXPECT_LT(figures()[static_cast<std::size_t>(sharpest)].turnRadius,
              0.85f * figures()[static_cast<std::size_t>(bluntest)].turnRadius);
}

TEST(CatalogueBikes, JumpsOffTheRampLandOnTheWheelsKeepingTheHeading) {
    for (int i = 0; i < bikeCount(); ++i) {
        // Up to the ramp at 100 to 122, or as near its top speed as the bike gets.
        float fastest = std::min(122.0f, 0.95f * listed(i).maxSpeed);
        for (int k = 0; k < 4; ++k) {
            float speed = 100.0f + (fastest - 100.0f) * static_cast<float>(k) / 3.0f;
            RampJump jump = BikeTrial(i, BikeTrial::kStraight).jumpTheRamp(speed);
            const std::string run = BikeCatalogue::bike(i).name + " at " + std::to_string(speed);
            EXPECT_GT(jump.flight, 0.3f) << run;
            EXPECT_TRUE(jump.stayedUp) << run;
            EXPECT_LT(std::fabs(jump.headingChange), 5.0f) << run;
        }
    }
}

TEST(CatalogueBikes, AtFullSpeedEveryBikeStopsAtTheWall) {
    constexpr float kWallFace = 600.0f;
    // Where the last step before the wall ends decides whether a body slips through: the run-ups
    // spread that over more than a step's travel at top speed.
    for (int i = 0; i < bikeCount(); ++i)
        for (float runUp : {150.0f, 150.3f, 150.6f, 150.9f}) {
            float furthest = BikeTrial(i, BikeTrial::kStraight).rideIntoTheWall(0.97f * listed(i).maxSpeed, runUp);
            EXPECT_LT(furthest, kWallFace) << BikeCatalogue::bike(i).name << " from " << runUp;
        }
}

} // namespace
