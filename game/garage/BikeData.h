#pragma once
// The catalogue record of one bike: prices and performance. Shared by the garage's and the world's
// bike objects, so values the garage sets are what the ridden bike uses.
#include <cstdint>

struct BikeData {
    std::int32_t bikeIndex = 0;
    std::int32_t price_dollars = 0;
    std::int32_t price_gold = 0;
    float maxSpeed = 0.0f; // also the engine power handed to the physics
    float handling = 0.0f;
    float offroad = 0.0f;
};
