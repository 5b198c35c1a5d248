#pragma once
// A gate of a time-trial course: the ridden bike passing through it reports it to the course,
// once, and the gate goes out of sight.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TimeTrail;

class TimeTrailWaypoint : public engine::Component {
public:
    bool completed = false;
    engine::Handle<TimeTrail> _timeTrail;

    void onTriggerEnter(engine::Collider& other) override;
};
