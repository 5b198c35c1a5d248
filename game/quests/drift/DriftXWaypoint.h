#pragma once
// A checkpoint of a drift course: the ridden bike passing through it reports it to the course,
// once, and the checkpoint goes out of sight.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DriftX;

class DriftXWaypoint : public engine::Component {
public:
    bool completed = false;
    engine::Handle<DriftX> _driftX;

    void onTriggerEnter(engine::Collider& other) override;
};
