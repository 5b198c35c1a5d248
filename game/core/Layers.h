#pragma once
// The layers the game puts its objects on, so ray and camera masks can leave some out.
#include "engine/traffic/TrafficCar.h"

namespace Layers {

inline constexpr int Bike = 8;  // every bike's body
inline constexpr int Rider = 9; // the rider's figure and ragdoll

static_assert(Bike != engine::TrafficCar::kLayer && Rider != engine::TrafficCar::kLayer,
              "the traffic package keeps its cars on a layer of their own");

} // namespace Layers
