#pragma once
// A crate of fireworks by the road: when a bike rides into it, it blows up where it stands,
// pushing every body near it away and up, shows its blast there and is gone 1.5 s later.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

class ExplosionBox : public engine::Component {
public:
    static constexpr float kLifeAfterBlast = 1.5f; // seconds

    float power = 10.0f; // force given to each collider's body in the blast, fading to 0 at the radius
    float explotionRadius = 5.0f;
    float upwardForce = 3.0f; // metres the blast's centre is taken below the box, to lift what it pushes
    // The blast's effect, made beside the box where it stood; without it the box blows up unseen.
    engine::Template explotionPrefab;

    bool exploded() const { return exploded_; }

    void onTriggerEnter(engine::Collider& other) override;
    void RunExplotion();

private:
    bool exploded_ = false;
};
