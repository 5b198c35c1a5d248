#pragma once
// Runs the road traffic of a scene. Its pooling switch lets it spawn cars and recycle them; with
// the switch off no new car appears.
#include "engine/core/Component.h"

namespace engine {

class TrafficController : public Component {
public:
    bool pooling = true;
};

} // namespace engine
