#include "game/bike/RiderStateMachine.h"

#include "engine/core/MathUtil.h"

using engine::AnimatorController;
using engine::Motion;
using engine::Pose;
using Condition = AnimatorController::Condition;
using Mode = AnimatorController::Condition::Mode;

namespace {

// Below this the rider puts a foot down; above the second one he rides on (and between, keeps
// what he does, so a creeping bike does not make the foot flicker).
constexpr float kFootDownBelow = 3.0f;
constexpr float kRideOnAbove = 6.0f;
// Riding backwards faster than this, the rider looks back.
constexpr float kReverseBelow = -3.0f;
// The tuck grows from the first speed to the second.
constexpr float kUprightSpeed = 40.0f;
constexpr float kTuckedSpeed = 140.0f;
constexpr float kLean = 12.0f;

void turn(Pose& pose, const std::string& bone, float x, float y, float z) {
    pose.rotations[bone] = engine::math::euler(x, y, z);
}

// Both sides alike, mirrored across the figure: a roll or a yaw changes sign on the left.
void turnBoth(Pose& pose, const std::string& bone, float x, float y, float z) {
    turn(pose, "Left" + bone, x, -y, -z);
    turn(pose, "Right" + bone, x, y, z);
}

// Into the turn (side 1 is right), the head kept nearer level. Euler rolls come first, so the
// roll goes on the bone's side of its pitch.
Pose leaning(Pose pose, float side) {
    pose.rotations["Spine"] *= engine::math::euler(0.0f, 0.0f, -side * kLean);
    pose.rotations["Head"] *= engine::math::euler(0.0f, 0.0f, side * kLean * 0.5f);
    return pose;
}

Pose tucked() {
    Pose pose = RiderStateMachine::seated();
    pose.positions["Hips"] = {0.0f, 0.08f, -0.1f};
    turn(pose, "Spine", 55.0f, 0.0f, 0.0f);
    turn(pose, "Head", -45.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperArm", -55.0f, 0.0f, 12.0f);
    turnBoth(pose, "LowerArm", -70.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperLeg", -82.0f, 0.0f, 12.0f);
    turnBoth(pose, "LowerLeg", 108.0f, 0.0f, 0.0f);
    return pose;
}

// The left boot reaches for the ground; the hips shift over it.
Pose footDown() {
    Pose pose = RiderStateMachine::seated();
    pose.positions["Hips"] = {-0.05f, 0.07f, -0.04f};
    turn(pose, "Spine", 28.0f, 0.0f, 0.0f);
    turn(pose, "Head", -15.0f, 0.0f, 0.0f);
    turn(pose, "LeftUpperLeg", -12.0f, 0.0f, -16.0f);
    turn(pose, "LeftLowerLeg", 8.0f, 0.0f, 0.0f);
    turn(pose, "LeftFoot", 0.0f, 0.0f, 0.0f);
    return pose;
}

// Up off the seat on the pegs, knees bent to take the landing.
Pose airborne() {
    Pose pose = RiderStateMachine::seated();
    pose.positions["Hips"] = {0.0f, 0.2f, -0.06f};
    turn(pose, "Spine", 30.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperLeg", -55.0f, 0.0f, 10.0f);
    turnBoth(pose, "LowerLeg", 85.0f, 0.0f, 0.0f);
    turnBoth(pose, "Foot", -30.0f, 0.0f, 0.0f);
    return pose;
}

// Both boots on the ground paddling, looking back over the right shoulder with the right hand
// off the bar.
Pose reverse() {
    Pose pose = RiderStateMachine::seated();
    pose.positions["Hips"] = {0.0f, 0.07f, -0.04f};
    turn(pose, "Spine", 15.0f, 35.0f, 0.0f);
    turn(pose, "Head", 0.0f, 50.0f, 0.0f);
    turn(pose, "RightUpperArm", -10.0f, 0.0f, 12.0f);
    turn(pose, "RightLowerArm", -30.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperLeg", -12.0f, 0.0f, 16.0f);
    turnBoth(pose, "LowerLeg", 8.0f, 0.0f, 0.0f);
    turnBoth(pose, "Foot", 0.0f, 0.0f, 0.0f);
    return pose;
}

Motion leanBlend(const std::string& name) {
    return Motion::blend("right", {{-1.0f, Motion::single(name + "LeanLeft")},
                                   {0.0f, Motion::single(name)},
                                   {1.0f, Motion::single(name + "LeanRight")}});
}

void addLeaning(AnimatorController& controller, const std::string& name, const Pose& pose) {
    controller.addPose(name, pose);
    controller.addPose(name + "LeanLeft", leaning(pose, -1.0f));
    controller.addPose(name + "LeanRight", leaning(pose, 1.0f));
}

} // namespace

Pose RiderStateMachine::seated() {
    Pose pose;
    pose.positions["Hips"] = {0.0f, 0.08f, -0.04f};
    turn(pose, "Spine", 38.0f, 0.0f, 0.0f);
    turn(pose, "Head", -22.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperArm", -70.0f, 0.0f, 8.0f);
    turnBoth(pose, "LowerArm", -25.0f, 0.0f, 0.0f);
    turnBoth(pose, "Hand", -20.0f, 0.0f, 0.0f);
    turnBoth(pose, "UpperLeg", -78.0f, 0.0f, 14.0f);
    turnBoth(pose, "LowerLeg", 100.0f, 0.0f, 0.0f);
    turnBoth(pose, "Foot", -22.0f, 0.0f, 0.0f);
    return pose;
}

std::shared_ptr<const AnimatorController> RiderStateMachine::make() {
    auto controller = std::make_shared<AnimatorController>();
    addLeaning(*controller, "Seated", seated());
    addLeaning(*controller, "Tucked", tucked());
    controller->addPose("FootDown", footDown());
    controller->addPose("Airborne", airborne());
    controller->addPose("Reverse", reverse());

    controller->addState(
        "Seated", Motion::blend("speed", {{kUprightSpeed, leanBlend("Seated")}, {kTuckedSpeed, leanBlend("Tucked")}}));
    controller->addState("FootDown", Motion::single("FootDown"));
    controller->addState("Airborne", Motion::single("Airborne"));
    controller->addState("Reverse", Motion::single("Reverse"));

    auto speedBelow = [](float value) { return Condition{Mode::Less, "speed", value}; };
    auto speedAbove = [](float value) { return Condition{Mode::Greater, "speed", value}; };
    controller->addTransition({"", "Airborne", {{Mode::IfNot, "grounded"}}});
    controller->addTransition({"Airborne", "Seated", {{Mode::If, "grounded"}}});
    controller->addTransition({"Seated", "Reverse", {speedBelow(kReverseBelow)}});
    controller->addTransition({"Seated", "FootDown", {speedBelow(kFootDownBelow)}});
    controller->addTransition({"FootDown", "Reverse", {speedBelow(kReverseBelow)}});
    controller->addTransition({"FootDown", "Seated", {speedAbove(kRideOnAbove)}});
    controller->addTransition({"Reverse", "FootDown", {speedAbove(kReverseBelow + 1.0f)}});
    return controller;
}
