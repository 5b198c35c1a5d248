#pragma once
// A car of the road traffic. Switching its object off takes it off the road.
#include "engine/core/Component.h"

namespace engine {

class TrafficCar : public Component {};

} // namespace engine
