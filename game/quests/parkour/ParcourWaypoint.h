#pragma once
// A checkpoint of a parkour course: the ridden bike entering it reports it to the course, once,
// and its marker goes out of sight.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Parcour;

class ParcourWaypoint : public engine::Component {
public:
    bool completed = false;
    engine::Handle<Parcour> _parcour;

    void onTriggerEnter(engine::Collider& other) override;
};
