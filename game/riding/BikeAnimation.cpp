/*
 * Moves the rider between sitting animated on the bike and falling as a ragdoll. Each update runs
 * the rest timer down, probes ahead for a crash, seats the rider again when the timer is at zero,
 * and feeds the animator while it is enabled. A crash detaches the rider, sets the timer and
 * raises the crash flag on BikeControl; Recover undoes all of this. The animator calls back into
 * OnAnimatorIK, which pins hands and feet to the bike using the signed speed that Animate stored.
 */
#include "game/riding/BikeAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/core/Tags.h"
#include "game/riding/BikeControl.h"
#include "game/riding/RidingConstants.h"

#include <cassert>

using engine::AvatarIKGoal;
using namespace RidingConstants;

void BikeAnimation::awake() {
    assert(myBike && player && "the rider's animation is given its bike and its rider");
    BikeScript = myBike->gameObject().getComponent<BikeControl>();
    animator = player->gameObject().getComponentInChildren<engine::Animator>(true);
    // The seated pose is kept relative to the parent, so Recover can restore it wherever the bike
    // has come to rest.
    myPosition = player->localPosition();
    myRotation = player->localRotation();
    DisableRagdoll(true);
    rigidbody = myBike->gameObject().getComponent<engine::Rigidbody>();
    assert(BikeScript && rigidbody && "the rider's bike has a riding component and a rigid body");
    if (engine::Animator* rider = animator.get())
        rider->setIKListener([self = engine::Handle<BikeAnimation>(this)] {
            if (self) self->OnAnimatorIK();
        });
}

void BikeAnimation::update() {
    float dt = engine::Engine::current().time().deltaTime();
    if (timer != 0.0f) timer = engine::math::moveTowards(timer, 0.0f, dt);
    // The probe must come before the test below: a crash found now sets the timer, so the rider is
    // not seated again in the same frame. Recover runs in every frame with the timer at zero, not
    // just once after a fall.
    ProbeForCrash();
    if (timer == 0.0f) Recover();
    if (animator && animator->enabled()) Animate(dt);
}

void BikeAnimation::ProbeForCrash() {
    engine::Transform* probe = eventPoint.get();
    if (!probe) return;
    BikeControl& bike = *BikeScript;
    // The airborne direction is given in the probe's own space and normalized, so the ray's length
    // does not depend on that constant or on scale.
    glm::vec3 direction = bike.grounded ? probe->forward() : glm::normalize(probe->transformDirection(kAirborneProbe));
    // Trigger volumes are markers and gates, not obstacles.
    auto& physics = gameObject().scene().service<engine::PhysicsWorld>();
    auto hit = physics.raycast(probe->position(), direction, kCrashProbeLength);
    if (!hit || bike.speed <= kCrashSpeed) return;
    engine::GameObject& struck = hit->collider->gameObject();
    // The ray may strike the rider's or bike's own colliders, which are no obstacle.
    if (&struck.transform().root() == &transform().root() || struck.compareTag(Tags::Player)) return;

    // Having a parent means the rider is still seated. Further hits during a fall find none, so
    // the sound is not repeated, though the timer starts anew.
    if (player->parent()) {
        if (crashSound) crashSound->play();
        player->setParent(nullptr);
    }
    DisableRagdoll(true);
    // An enabled animator would go on posing the bones against the physics.
    if (animator) animator->setEnabled(false);
    bike.crash = true;
    timer = RestTime;
}

void BikeAnimation::Recover() {
    if (animator) animator->setEnabled(true);
    DisableRagdoll(false);
    BikeControl& bike = *BikeScript;
    // The parent comes first, as the saved pose is relative to it.
    player->setParent(bike.bikeSetting.MainBody.get(), false);
    player->setLocalPosition(myPosition);
    player->setLocalRotation(myRotation);
    // Without this test the bike would be set upright in every ordinary frame and could not lean
    // or pitch.
    if (!bike.crash) return;
    bike.SetUpright(transform().eulerAngles().y);
    bike.crash = false;
}

void BikeAnimation::Animate(float dt) {
    const BikeControl& bike = *BikeScript;
    // This is the held grounded flag from the previous frame, not the bike's own, so steering
    // carries on through a short hop.
    if (bike.speed > kRiderSteerSpeed && grounded) steer = bike.steer;
    else steer = engine::math::moveTowards(steer, 0.0f, kRiderSteerReturnRate * dt);

    if (bike.grounded) {
        grounded = true;
        groundedTime = kGroundedHold;
    } else {
        // The flag drops after kGroundedHold / kGroundedHoldRate seconds in the air, so shorter
        // hops do not switch the animation.
        groundedTime = engine::math::moveTowards(groundedTime, 0.0f, kGroundedHoldRate * dt);
        if (groundedTime == 0.0f) grounded = false;
    }
    // Reversing at 10 is stored as -10, which lets the animator and OnAnimatorIK tell the
    // directions apart.
    speed = bike.currentGear == 0 && bike.Backward ? -bike.speed : bike.speed;
    animator->setFloat("speed", speed);
    animator->setFloat("right", steer);
    animator->setBool("grounded", grounded);
}

// Despite the name, true switches the ragdoll on: bodies move freely and colliders work. The early
// return spares the walk through the rider's parts, since Recover calls this frame after frame.
void BikeAnimation::DisableRagdoll(bool active) {
    if (ragdollActive_ == active) return;
    ragdollActive_ = active;
    for (engine::Rigidbody* part : player->gameObject().getComponentsInChildren<engine::Rigidbody>(true))
        part->setIsKinematic(!active);
    for (engine::Collider* part : player->gameObject().getComponentsInChildren<engine::Collider>(true))
        part->setEnabled(active);
}

void BikeAnimation::OnAnimatorIK() {
    engine::Animator* rider = animator.get();
    if (!rider || !rider->enabled()) return;
    if (!ikActive) {
        rider->setIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
        rider->setIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    for (AvatarIKGoal goal :
         {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        rider->setIKPositionWeight(goal, 1.0f);
        rider->setIKRotationWeight(goal, 1.0f);
    }
    // A goal whose point is missing keeps the target it had.
    auto reach = [rider](AvatarIKGoal goal, const engine::Handle<engine::Transform>& point) {
        if (engine::Transform* target = point.get()) {
            rider->setIKPosition(goal, target->position());
            rider->setIKRotation(goal, target->rotation());
        }
    };
    reach(AvatarIKGoal::LeftHand, IKPoints.leftHand);
    if (speed <= kBackwardsSpeed) return; // the right side follows the animation
    reach(AvatarIKGoal::RightHand, IKPoints.rightHand);
    reach(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    // At low speed the left foot is not drawn to its peg.
    if (BikeScript->speed > kLeftFootOnPegSpeed) reach(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}
