#pragma once
// The rider's animation: poses of the figure RiderBuilder makes and the states that choose them
// from the parameters the riding code writes ("speed", "right", "grounded"). Seated, leaning with
// the steering and tucking in as speed grows; a foot down at a standstill; standing on the pegs
// in the air; looking back while reversing.
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Pose.h"

#include <memory>

class RiderStateMachine {
public:
    static std::shared_ptr<const engine::AnimatorController> make();
    // The upright seated pose: the figure is built in it, so its joints' ranges centre on it.
    static engine::Pose seated();
};
