#pragma once
// Makes the rider of a bike: a jointed figure of bones under the bike's empty rider object, each
// bone drawn (helmet, jacket, jeans, gloves, boots) and carrying a kinematic body and a capsule
// for when it falls as a ragdoll; the animator that poses it; the grips and pegs its hands and
// feet reach for, the crash probe at the bike's nose and the crash sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "game/riding/IKPointsClass.h"

struct RiderParts {
    IKPointsClass grips;
    engine::Handle<engine::Transform> eventPoint;
    engine::Handle<engine::AudioSource> crashSound;
};

class RiderBuilder {
public:
    // `rider` sits on the seat under `mainBody`; grips go on `handlebar`, the probe and the sound
    // on `bike`, whose front wheel has `wheelRadius`.
    static RiderParts build(engine::GameObject& rider, engine::GameObject& bike, engine::Transform& mainBody,
                            engine::Transform& handlebar, const engine::Color& jacket, float wheelRadius);
};
