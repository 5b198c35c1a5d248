#pragma once
// A prop that shuttles between two points at a steady pace, turning back at each end.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

class MoveObjects : public engine::Component {
public:
    static constexpr float kArrived = 0.001f; // closer than this to an end, it turns back

    engine::Handle<engine::Transform> firstPosition;
    engine::Handle<engine::Transform> secondPosition;
    float distanceOffset = 0.0f; // metres moved each physics step
    bool facing = false;         // false: heading for firstPosition

    void fixedUpdate() override;
};
