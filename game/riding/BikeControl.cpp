/*
 * Simulates a two-wheeled bike: the physics step turns inputs into gear, engine speed, wheel
 * torques and steering, and the frame update turns them into lean, wheelie and handlebar poses.
 * awake() must run first, as it builds the wheel colliders, with the front wheel at index 0 and
 * the driven rear wheel at index 1. Each physics step passes over both wheels to brake and collect
 * their speed, derives motorRPM from that, then passes over them again to drive and steer. speed,
 * steer, shifting and Wheelie carry state between the physics step and the frame update, and crash
 * changes what both of them do.
 */
#include "game/riding/BikeControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/riding/AxisControls.h"
#include "game/riding/RidingConstants.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using engine::math::lerp;
using engine::math::moveTowards;
using namespace RidingConstants;

namespace {

void setLocalY(engine::Transform& transform, float y) {
    glm::vec3 local = transform.localPosition();
    local.y = y;
    transform.setLocalPosition(local);
}

void blendVolume(const engine::Handle<engine::AudioSource>& source, float target, float t) {
    if (engine::AudioSource* audio = source.get()) audio->setVolume(lerp(audio->volume(), target, t));
}

engine::WheelFrictionCurve shapedCurve(engine::WheelFrictionCurve curve, float extremumSlip, float extremumValue,
                                       float asymptoteSlip, float asymptoteValue, float stiffness) {
    curve.extremumSlip = extremumSlip;
    curve.stiffness = stiffness;
    curve.extremumValue = extremumValue;
    curve.asymptoteSlip = asymptoteSlip;
    curve.asymptoteValue = asymptoteValue;
    return curve;
}

void playFromStart(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* audio = source.get()) {
        audio->stop();
        audio->play();
    }
}

} // namespace

// ---- A. At creation -------------------------------------------------------------------------

void BikeControl::awake() {
    // An automatic gearbox never changes NeutralGear, so a true value left in the settings would
    // cut the drive for good in SecondWheelPass().
    if (bikeSetting.automaticGear) NeutralGear = false;
    rigidbody = getComponent<engine::Rigidbody>();
    const ConnectWheel& connect = bikeWheels.wheels;
    assert(rigidbody && "a bike rides on a rigid body on its own object");
    assert(connect.wheelFront && connect.wheelBack && connect.AxleFront && connect.AxleBack &&
           "a bike needs both wheels and both axles");
    assert(bikeSetting.bikeSteer && bikeSetting.MainBody && "a bike needs its handlebar and its visible body");
    // The handlebar's rest pose; update() applies the steering angle on top of it, so the angle
    // never accumulates.
    SteerRotation = bikeSetting.bikeSteer->localRotation();
    // The order is fixed: later code takes index 0 for the front wheel and index 1 for the rear.
    // Only the rear wheel drives, and only the front one has a steering angle.
    wheels[0] = SetWheelComponent(*connect.wheelFront, *connect.AxleFront, false, bikeSetting.maxSteerAngle, 0.0f);
    wheels[1] = SetWheelComponent(*connect.wheelBack, *connect.AxleBack, true, 0.0f, 0.0f);
}

WheelComponent BikeControl::SetWheelComponent(engine::Transform& wheel, engine::Transform& axle, bool drive,
                                              float maxSteer, float /*pos_y*/) {
    // The collider sits on an object of its own beside the visible wheel, because FirstWheelPass()
    // spins the visible wheel and that must not turn the collider.
    engine::GameObject& holder = engine::createObject(wheel.gameObject().name() + "Physics", &transform());
    holder.transform().setPositionAndRotation(wheel.position(), transform().rotation());
    glm::vec3 local = holder.transform().localPosition();
    holder.transform().setLocalPosition({0.0f, local.y, local.z}); // both wheels on the centre plane

    auto& collider = holder.addComponent<engine::WheelCollider>();
    const WheelSetting& setting = bikeWheels.setting;
    collider.setSuspensionDistance(setting.Distance);
    collider.setSpring(bikeSetting.springs);
    collider.setDamper(bikeSetting.dampers);
    collider.setRadius(setting.Radius);
    collider.setMass(setting.Weight);

    float stiffness = bikeSetting.stiffness;
    collider.setForwardFriction(shapedCurve(collider.forwardFriction(), kForwardExtremumSlip,
                                            wheelGrip.forwardExtremumValue, kForwardAsymptoteSlip,
                                            kForwardAsymptoteValue, stiffness));
    engine::WheelFrictionCurve sideways =
        shapedCurve(collider.sidewaysFriction(), kSidewaysExtremumSlip, wheelGrip.sidewaysExtremumValue,
                    kSidewaysAsymptoteSlip, kSidewaysAsymptoteValue, stiffness);
    collider.setSidewaysFriction(sideways);
    // Kept so that BikeSettingsCorrectionForDriftMode() can put the normal grip back. Both wheels
    // are built from the same settings, so the second call stores the same values as the first.
    originalDriftStifness = sideways.stiffness;
    originalExtremumSlip = sideways.extremumSlip;
    originalExtremumValue = sideways.extremumValue;

    WheelComponent component;
    component.wheel = wheel;
    component.axle = axle;
    component.collider = collider;
    component.drive = drive;
    component.maxSteer = maxSteer;
    // The axle's rest position; TouchGround() and LeaveGround() measure suspension travel from it.
    component.startPos = axle.localPosition();
    return component;
}

// ---- B. Gear change ---------------------------------------------------------------------------

float BikeControl::LevelTime() const { return engine::Engine::current().time().timeSinceLevelLoad(); }

void BikeControl::ShiftUp() {
    float now = LevelTime();
    // shiftDelay is a point in level time, not a duration: until it passes, changes in either
    // direction are refused. The last entry of gears is the top gear, so six entries end at gear
    // 5.
    if (now < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    PlayGearSound();
    // A manual gearbox goes from reverse through neutral to first. Neutral is gear 0 with
    // NeutralGear set, so the first press in reverse only sets the flag and the second engages
    // gear 1.
    if (bikeSetting.automaticGear || currentGear != 0) {
        ++currentGear;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;
    }
    shiftDelay = now + kUpShiftWait;
    shiftTime = kUpShiftSoundHold;
}

void BikeControl::ShiftDown() {
    float now = LevelTime();
    // Gear 0 without neutral is reverse, the lowest position, so nothing is left to shift down to.
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    PlayGearSound();
    // The mirror of ShiftUp(): a manual gearbox goes from first to neutral and then, with the flag
    // cleared, to reverse. An automatic one steps straight from 1 to 0.
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear == 1) {
        if (!NeutralGear) {
            currentGear = 0;
            NeutralGear = true;
        }
    } else {
        --currentGear;
    }
    shiftTime = kDownShiftSoundHold;
    shiftDelay = now + kDownShiftWait;
}

// ---- C. Every physics step --------------------------------------------------------------------

void BikeControl::fixedUpdate() {
    engine::Rigidbody& body = *rigidbody;
    float dt = engine::Engine::current().time().fixedDeltaTime();

    glm::vec3 velocity = body.velocity();
    // speed is a scaled length and so never negative, even when rolling backwards; the direction
    // has to come from the gear or from the wheels.
    speed = glm::length(velocity) * kSpeedPerMetrePerSecond;
    // Drag grows with the square of the speed: twice as fast meets four times the force, always
    // against the motion.
    body.addForce(-kAirDrag * glm::length(velocity) * velocity);
    // A crashed bike may tumble about every axis. While riding, roll is locked because update()
    // controls it. The centre of mass is set again each step because LeaveGround() moves it during
    // flight.
    if (crash) {
        body.setFreezeRotation(false, false, false);
        body.setCenterOfMass(glm::vec3(0.0f));
    } else {
        body.setFreezeRotation(false, false, true);
        body.setCenterOfMass(bikeSetting.shiftCentre);
    }
    ReadInputs();
    UpdateBrakeLights();
    if (bikeSetting.automaticGear) RunAutomaticGearbox();

    // Backward latches once the bike has almost stopped and clears on leaving gear 0. In reverse
    // it flips the sign, so a back input of -0.5 becomes a throttle of 0.5 and a forward input
    // brakes. This must follow the gearbox, which reads the unflipped accel to choose between
    // first and reverse.
    if (speed < kStandstillSpeed) Backward = true;
    if (currentGear != 0) Backward = false;
    else if (Backward && speed < kReverseSpeedPerRatio * bikeSetting.gears[0]) accel = -accel;

    // The requested engine speed follows the throttle gradually, as part of the last step's value
    // is kept.
    wantedRPM = kWantedRpmKeep * wantedRPM + kWantedRpmTake * (kRedLineRpm * accel);

    float rpmSum = 0.0f;
    int rpmCount = 0;
    // Both wheels must be through the first pass before the engine speed is worked out, and the
    // second pass picks its torque by that new motorRPM.
    for (std::size_t i = 0; i < wheels.size(); ++i) FirstWheelPass(wheels[i], i, rpmSum, rpmCount, dt);
    UpdateEngineSpeed(rpmSum, rpmCount);
    for (WheelComponent& wheel : wheels) SecondWheelPass(wheel);
    UpdateEngineSound();
}

void BikeControl::ReadInputs() {
    bool touch = controlMode == ControlMode::touch;
    if (!activeControl || (crash && !touch)) { // a crashed rider lets go of the axes, not of the screen
        // The controls drop to zero at once here, while in normal riding the steering below moves
        // by a limited step.
        accel = 0.0f;
        steer = 0.0f;
        shift = false;
        brake = false;
        return;
    }
    // Every source at once: the engine's axes where they are moved (eased keys, a controller), the
    // camera's operations where they rest (on-screen controls, tilt).
    const BikeInputs inputs = AxisControls::read(engine::Engine::current().input()).with(touchInputs);
    accel = inputs.throttle();
    steer = moveTowards(steer, inputs.steerAmount, touch ? kTouchSteerStep : kAxisSteerStep);
    brake = inputs.brake;
    shift = inputs.shift;
}

void BikeControl::RunAutomaticGearbox() {
    // Pulling away and reversing are decided first and return, so the engine-speed thresholds
    // below cannot shift again in the same step. In gear 0 the throttle asks for first gear, and
    // in first gear a back input asks for reverse, but only once the bike has nearly stopped.
    if (currentGear == 0 && accel > 0.0f) {
        if (speed < kFirstGearBelowSpeed) ShiftUp();
        return;
    }
    if (currentGear == kFirstGear && accel < 0.0f) {
        if (speed < kStandstillSpeed) ShiftDown();
        return;
    }
    // motorRPM is still the last step's value here, as UpdateEngineSpeed() runs after the gearbox.
    if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > kUpShiftAboveSpeed && !brake) ShiftUp();
    else if (motorRPM < bikeSetting.shiftDownRPM && currentGear > kFirstGear) ShiftDown();
}

void BikeControl::FirstWheelPass(WheelComponent& wheel, std::size_t index, float& rpmSum, int& rpmCount, float dt) {
    engine::WheelCollider& collider = *wheel.collider;
    bool front = index == 0;
    // Only driven wheels feed the engine speed. In neutral, or with the hand brake on in a low
    // gear, the engine revs by throttle instead of following the wheel, so it can rev while the
    // wheel is held.
    if (wheel.drive) {
        float idle = bikeSetting.idleRPM;
        if (NeutralGear) rpmSum += kNeutralRevFactor * idle * accel;
        else if (brake && currentGear <= kFirstGear) rpmSum += idle * accel;
        else rpmSum += collider.rpm();
        ++rpmCount;
    }

    // After a crash the wheel collider is off and the visible wheel's own collider takes over, so
    // the wheel hits the ground as a solid part. While riding it is the other way round.
    collider.setEnabled(!crash);
    if (auto* own = wheel.wheel->gameObject().getComponent<engine::Collider>()) own->setEnabled(crash);

    ApplyBrakesAndGrip(wheel, front);
    if (!front) {
        // A divisor above 1 makes the rear wheel slide; below 1 it grips harder.
        engine::WheelFrictionCurve forward = collider.forwardFriction();
        // With slip at 2 the stiffness is halved; at 1 it is back to the setting. slip must stay
        // above 0 for this division.
        forward.stiffness = bikeSetting.stiffness / slip;
        collider.setForwardFriction(forward);
        engine::WheelFrictionCurve sideways = collider.sidewaysFriction();
        sideways.stiffness = bikeSetting.stiffness / slip;
        collider.setSidewaysFriction(sideways);
    }
    RunBoost(dt);

    // Turns per minute become degrees for this step: 60 rpm over 0.02 s is 7.2 degrees. fmod keeps
    // the sign, so rolling backwards may give -4.2, which the next line turns into 355.8.
    wheel.rotation =
        std::fmod(wheel.rotation + dt * collider.rpm() * kDegreesPerTurn / kSecondsPerMinute, kDegreesPerTurn);
    if (wheel.rotation < 0.0f) wheel.rotation += kDegreesPerTurn;
    wheel.wheel->setLocalRotation(engine::math::euler(wheel.rotation, 0.0f, 0.0f));

    engine::WheelHit hit;
    // During a wheelie the front wheel counts as airborne.
    bool contact = collider.getGroundHit(hit) && (!front || Wheelie == 0.0f);
    if (contact) TouchGround(wheel, index, hit);
    else LeaveGround(wheel, index, dt);
}

void BikeControl::ApplyBrakesAndGrip(WheelComponent& wheel, bool front) {
    engine::WheelCollider& collider = *wheel.collider;
    // Rolling freely: no brake torque under throttle, a light drag when coasting. Grip eases back
    // to normal and the wheel's angle is saved for the braking case below.
    if (!brake && accel >= 0.0f) {
        collider.setBrakeTorque(accel == 0.0f ? kEngineBrakeTorque : 0.0f);
        slip = lerp(slip, 1.0f, kGripRecoverStep);
        w_rotate = wheel.rotation;
        return;
    }
    if (brake && accel >= 0.0f && front) return; // the front brake holds its last torque
    // A positive accel can only get here with the hand brake on, so throttle plus hand brake is
    // what moves slip towards slipBrake and lets the rear slide. In the other cases grip recovers.
    if (accel > 0.0f) slip = lerp(slip, bikeSetting.slipBrake, accel * kBrakeSlideStep);
    else slip = lerp(slip, 1.0f, speed > kStandstillSpeed ? kGripRecoverRollingStep : kGripRecoverStep);
    // With no engine speed wanted, SecondWheelPass() cuts the drive from a turning wheel, and
    // after braking the request builds up again from zero.
    wantedRPM = 0.0f;
    // The hand brake locks the wheel for a slide; the foot brake is held short of locking.
    collider.setBrakeTorque(brake ? bikeSetting.brakePower : AntiLock(collider, bikeSetting.brakePower));
    // Putting back the saved angle each step keeps the visible wheel from turning on while it is
    // braked.
    wheel.rotation = w_rotate;
}

float BikeControl::AntiLock(const engine::WheelCollider& collider, float torque) {
    // A locked tyre slides on the asymptote of its curve and holds no line: the brake is held to
    // what keeps the tyre at the peak of its curve, whichever way the wheel turns.
    if (!collider.isGrounded()) return torque;
    // The slip is taken against the rolling direction and the result negated, so holding is
    // positive for a braking torque both ways. If the tyre takes -300 at its peak, holding is 300:
    // a request of 500 is cut to 300 and one of 200 passes. torque must not be negative, or the
    // clamp has no valid range.
    float rolling = collider.rpm() < 0.0f ? -1.0f : 1.0f;
    float holding = -rolling * collider.motorTorqueForSlip(-rolling * collider.forwardFriction().extremumSlip);
    return std::clamp(holding, 0.0f, torque);
}

void BikeControl::RunBoost(float dt) {
    // shifmotor arms the boost. Draining the charge to 0 disarms it, and it rearms only after the
    // button is let go or ignored long enough to refill past kBoostRearm, so an empty boost cannot
    // stutter on and off. The test for exactly 0 relies on moveTowards landing on its target.
    if (shift && currentGear >= kBoostMinGear && speed > kBoostMinSpeed && shifmotor) {
        shifting = true;
        if (powerShift == 0.0f) shifmotor = false;
        powerShift = moveTowards(powerShift, 0.0f, kBoostDrainRate * dt);
        curTorque = powerShift > 0.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
        BoostEffects(true, dt);
    } else {
        shifting = false;
        if (powerShift > kBoostRearm) shifmotor = true;
        BoostEffects(false, dt);
        powerShift = moveTowards(powerShift, kBoostFull, kBoostRefillRate * dt);
        curTorque = bikeSetting.bikePower;
    }
}

void BikeControl::TouchGround(WheelComponent& wheel, std::size_t index, const engine::WheelHit& hit) {
    float dt = engine::Engine::current().time().fixedDeltaTime();
    GroundEffects(wheel, index, hit, dt);
    const WheelSetting& setting = bikeWheels.setting;
    // h is the gap between the tyre and the ground along the bike's up axis: a wheel centre 0.40
    // above the contact with a radius of 0.35 gives 0.05, and the axle drops by that much. The
    // clamp keeps it within the suspension distance of its rest position.
    float h = glm::dot(wheel.wheel->position() - hit.point, transform().up()) - setting.Radius;
    setLocalY(*wheel.axle, std::clamp(wheel.axle->localPosition().y - h, wheel.startPos.y - setting.Distance,
                                      wheel.startPos.y + setting.Distance));
    rigidbody->setAngularDrag(crash ? 0.0f : bikeSetting.angularDrag);
    grounded = true;
    righting_ = false;
    // The flight is paid out on the first contact, as inAirTime is zeroed right after; either
    // wheel touching down ends it.
    if (inAirTime > inAirTimeMin)
        startRoutine(UI_GamePlayScene::Instance().AddInAirBonus(inAirTime * inAirTimeBonusMultipler));
    inAirTime = 0.0f;
}

void BikeControl::LeaveGround(WheelComponent& wheel, std::size_t index, float dt) {
    grounded = false;
    AirEffects(wheel, index);
    // A wheelie also brings the front wheel here, so both colliders are asked before the bike is
    // handled as airborne.
    if (!wheels[0].collider->isGrounded() && !wheels[1].collider->isGrounded()) {
        rigidbody->setCenterOfMass(kAirborneCentreOfMass);
        rigidbody->setAngularDrag(kAirborneAngularDrag);
        rigidbody->addForce({0.0f, kAirborneDownforce, 0.0f});
    }
    // Lying crashed with the wheels switched off, or dropping back onto them after being set
    // upright, is no flight.
    inAirTime = crash || righting_ ? 0.0f : inAirTime + dt;
    // With no ground to carry it, the wheel hangs at the full extent of its suspension.
    setLocalY(*wheel.axle, wheel.startPos.y - bikeWheels.setting.Distance);
}

int BikeControl::EfficiencyBand() const {
    // Each table entry covers efficiencyTableStep of engine speed: were the step 250, 1100 rpm
    // would fall in band 4. Speeds past the table use its last entry.
    int band = static_cast<int>(motorRPM / efficiencyTableStep);
    return std::clamp(band, 0, static_cast<int>(efficiencyTable.size()) - 1);
}

void BikeControl::UpdateEngineSpeed(float rpmSum, int rpmCount) {
    if (rpmCount > 1) rpmSum /= static_cast<float>(rpmCount);
    float ratio = bikeSetting.gears[static_cast<std::size_t>(currentGear)];
    // Blending with the last value smooths jumps at gear changes. The absolute value keeps engine
    // speed positive when the wheel turns backwards or the ratio is negative.
    motorRPM = kEngineRpmKeep * motorRPM + kEngineRpmTake * std::fabs(rpmSum * ratio);
    if (motorRPM > kRedLineRpm) motorRPM = kLimiterRpm;
}

void BikeControl::SecondWheelPass(WheelComponent& wheel) {
    engine::WheelCollider& collider = *wheel.collider;
    if (wheel.drive) {
        float ratio = bikeSetting.gears[static_cast<std::size_t>(currentGear)];
        // The throttle asks for an engine speed: the engine, not the wheel, turns at the ratio
        // times the wheel, so in top gear the red line is the top speed and a wheel in the air
        // spins no faster than the engine can turn it.
        if (std::fabs(collider.rpm() * ratio) > std::fabs(wantedRPM) || brake || accel == 0.0f || NeutralGear) {
            collider.setMotorTorque(0.0f);
        } else if ((currentGear > 0 && speed < bikeSetting.LimitForwardSpeed) ||
                   (currentGear == 0 && speed < bikeSetting.LimitBackwardSpeed)) {
            float efficiency = efficiencyTable[static_cast<std::size_t>(EfficiencyBand())];
            // Part of the last torque is carried over, so the pull builds up over several steps: a
            // drive of 100 with half kept gives 100, 150, 175 and nears 200, unless traction
            // control caps it first.
            float torque = EnginePull() * ratio * efficiency + kMotorTorqueKeep * collider.motorTorque();
            collider.setMotorTorque(TractionControl(collider, torque));
        } else {
            collider.setMotorTorque(0.0f);
            // Over the speed limit the wheel is braked as well; the first pass writes the rear
            // wheel's brake torque afresh in the next step.
            collider.setBrakeTorque(kOverSpeedBrakeTorque);
        }
    }
    // Steering lock shrinks with speed. With a maxSteerAngle of 30, speeds up to 30 allow the full
    // 30 degrees and a speed of 90 allows 10. maxSteerAngle must be at least 1 for the clamp to be
    // valid. The rear wheel's maxSteer is 0, so it stays straight.
    float lockScale = std::clamp(speed / bikeSetting.maxSteerAngle, 1.0f, bikeSetting.maxSteerAngle);
    collider.setSteerAngle(steer * wheel.maxSteer / lockScale);
}

float BikeControl::EnginePull() const {
    // The pull rises with the cube of curTorque: at twice kReferencePower it is eight times that
    // at the reference. Small changes to bikePower or shiftPower therefore weigh heavily.
    float relative = curTorque / kReferencePower;
    return kDriveTorquePerPower * curTorque * relative * relative;
}

float BikeControl::TractionControl(const engine::WheelCollider& collider, float torque) {
    // Torque past what the tyre holds only spins the wheel, and a tyre spinning past the peak of
    // its curve grips worse: the drive is held to what keeps the tyre at that peak. In the air
    // the red line holds the wheel.
    if (!collider.isGrounded()) return torque;
    float peakSlip = collider.forwardFriction().extremumSlip;
    // A forward torque of 500 on a tyre that holds 320 becomes 320, and -500 against -320 becomes
    // -320. The inner bound of 0 stops the limit from turning the drive round.
    if (torque >= 0.0f) return std::min(torque, std::max(collider.motorTorqueForSlip(peakSlip), 0.0f));
    return std::max(torque, std::min(collider.motorTorqueForSlip(-peakSlip), 0.0f));
}

// ---- D. Every frame ---------------------------------------------------------------------------

void BikeControl::update() {
    engine::Engine& engine = engine::Engine::current();
    float dt = engine.time().deltaTime();
    // Gear changes are this frame's key presses, so the frame reads them (it may run no step);
    // they work in either control mode.
    if (activeControl && !bikeSetting.automaticGear) {
        BikeInputs asked = AxisControls::read(engine.input());
        if (asked.shiftUp) ShiftUp();
        if (asked.shiftDown) ShiftDown();
    }
    steer2 = engine::math::lerpAngle(steer2, -steer * bikeSetting.maxSteerAngle, kHandlebarFollowRate * dt);
    // Lean grows with speed up to kFullLeanSpeed, so turning the bars at a standstill does not tip
    // the bike.
    float lean = steer2 * bikeSetting.maxTurn * std::clamp(speed / kFullLeanSpeed, 0.0f, 1.0f);
    MotorRotation = engine::math::lerpAngle(MotorRotation, lean, kLeanFollowRate * dt);
    if (engine::Transform* handlebar = bikeSetting.bikeSteer.get())
        handlebar->setLocalRotation(SteerRotation * engine::math::euler(0.0f, wheels[0].collider->steerAngle(), 0.0f));

    // The body goes back to its neutral pose and the rigid body is left unturned, so the physics
    // alone moves the wreck.
    if (crash) {
        bikeSetting.MainBody->setLocalRotation(glm::quat(1, 0, 0, 0));
        Wheelie = 0.0f;
        return;
    }
    float roll = transform().eulerAngles().z;
    flipRotate = roll > kUpsideDownRollMin && roll < kUpsideDownRollMax ? kUpsideDown : 0.0f;

    Wheelie = std::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
    // The front lifts more slowly the faster the bike goes: at twice kWheelieSpeedScale it rises
    // at half of speedWheelie. Without boost it sinks to 0, which FirstWheelPass() needs before
    // the front wheel counts as touching again.
    if (shifting) Wheelie += bikeSetting.speedWheelie * dt / (speed / kWheelieSpeedScale);
    else Wheelie = moveTowards(Wheelie, 0.0f, kWheelieDropFactor * bikeSetting.speedWheelie * dt);

    // r is the turn that cancels the current roll: 10 degrees of roll gives -10, unless the bike
    // is in the upside-down range, where flipRotate is the goal instead. Lean and wheelie go only
    // to the visible body, so the rigid body and its wheels stay without them.
    float r = flipRotate - transform().localEulerAngles().z;
    deltaRotation1 = engine::math::euler(-Wheelie, 0.0f, MotorRotation + r);
    deltaRotation2 = engine::math::euler(0.0f, 0.0f, r);
    rigidbody->moveRotation(rigidbody->rotation() * deltaRotation2);
    bikeSetting.MainBody->setLocalRotation(deltaRotation1);
}

// ---- E. Drift-mode grip -----------------------------------------------------------------------

void BikeControl::BikeSettingsCorrectionForDriftMode(bool state) {
    // Only the sideways curve changes. It is read, edited and set again, so its asymptote values
    // stay as SetWheelComponent() made them.
    for (WheelComponent& wheel : wheels) {
        engine::WheelFrictionCurve sideways = wheel.collider->sidewaysFriction();
        sideways.extremumSlip = state ? extremumSlipOnDriftMode : originalExtremumSlip;
        sideways.extremumValue = state ? extremumValueOnDriftMode : originalExtremumValue;
        sideways.stiffness = state ? driftStifnessOnDriftMode : originalDriftStifness;
        wheel.collider->setSidewaysFriction(sideways);
    }
}

// ---- Setting the bike upright -----------------------------------------------------------------

void BikeControl::SetUpright(float yaw) {
    engine::Rigidbody& body = *rigidbody;
    const glm::quat upright = engine::math::euler(0.0f, yaw, 0.0f);
    // All motion is cleared first, so the bike does not carry on from its fall. The lift lets the
    // wheels drop onto the ground, and righting_ keeps that drop from earning air time until the
    // first contact. crash is left as it is.
    body.setVelocity(glm::vec3(0.0f));
    body.setAngularVelocity(glm::vec3(0.0f));
    body.setPosition(body.position() + glm::vec3(0.0f, kUprightLift, 0.0f));
    body.setRotation(upright);
    body.moveRotation(upright); // over a turn asked earlier in this frame
    inAirTime = 0.0f;
    righting_ = true;
}

// ---- Lights, sounds and surface effects -------------------------------------------------------

void BikeControl::onCollisionEnter(const engine::Collision&) { playFromStart(bikeSounds.lowCrash); }

void BikeControl::PlayGearSound() { playFromStart(bikeSounds.switchGear); }

void BikeControl::UpdateBrakeLights() {
    float target = accel < 0.0f || speed < kStandstillSpeed ? kBrakeLightOn : 0.0f;
    for (auto& handle : bikeLights.brakeLights)
        if (engine::Light* light = handle.get()) light->intensity = lerp(light->intensity, target, kBrakeLightBlend);
}

void BikeControl::GroundEffects(WheelComponent& wheel, std::size_t index, const engine::WheelHit& hit, float dt) {
    if (!bikeParticles.brakeParticlePrefab.valid()) return;
    // The effect object is made on a wheel's first contact and reused afterwards. The emitter has
    // to come with the prefab, while the audio source is added here.
    if (!Particle[index]) {
        engine::GameObject& created =
            bikeParticles.brakeParticlePrefab.instantiate(wheel.wheel->position(), glm::quat(1, 0, 0, 0), transform());
        created.setName("WheelParticle");
        created.addComponent<engine::AudioSource>();
        Particle[index] = created;
    }
    auto* emitter = Particle[index]->getComponent<engine::ParticleEmitter>();
    auto* audio = Particle[index]->getComponent<engine::AudioSource>();
    if (!emitter || !audio) return;

    bool loose = false;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& tag = hit.collider ? hit.collider->gameObject().tag() : std::string();
    for (const HitGround& ground : bikeSetting.hitGround) {
        if (ground.tag != tag) continue;
        loose = ground.grounded;
        bool squeal = (brake || std::fabs(hit.sidewaysSlip) > kSkidSoundSlip) && speed > kStandstillSpeed;
        // A squeal takes over the clip at once, but the ground sound waits until the source has
        // stopped, so it does not cut a squeal short.
        if (squeal) audio->setClip(ground.brakeSound);
        else if (audio->clip() != ground.groundSound && !audio->isPlaying()) audio->setClip(ground.groundSound);
        emitter->color = ground.brakeColor;
    }

    bool skidding = std::fabs(hit.sidewaysSlip) > kSkidSmokeSlip;
    // The order decides: dust on loose ground comes first, then fading out when there is neither
    // hand brake nor skid or the bike barely moves. What remains is a skid or hand braking at
    // speed, which shows at the rear wheel, and at the front only with the back input held.
    if (loose && speed > kDustMinSpeed && !brake) {
        emitter->emitting = true;
        audio->setVolume(kDustVolume);
        if (!audio->isPlaying()) audio->play();
    } else if ((!brake && !skidding) || speed <= kStandstillSpeed) {
        emitter->emitting = false;
        audio->setVolume(lerp(audio->volume(), 0.0f, kSurfaceFadeRate * dt));
    } else if (accel < 0.0f || index == 1) {
        if (!audio->isPlaying()) audio->play();
        emitter->emitting = true;
        audio->setVolume(std::clamp(speed / kSkidFullVolumeSpeed, 0.0f, 1.0f));
    }
}

void BikeControl::AirEffects(WheelComponent&, std::size_t index) {
    if (engine::GameObject* effect = Particle[index].get())
        if (auto* emitter = effect->getComponent<engine::ParticleEmitter>()) emitter->emitting = false;
}

void BikeControl::BoostEffects(bool boosting, float dt) {
    engine::AudioSource* nitro = bikeSounds.nitro.get();
    if (boosting) {
        if (nitro) {
            nitro->setVolume(lerp(nitro->volume(), 1.0f, kNitroFadeInRate * dt));
            if (!nitro->isPlaying()) nitro->play();
        }
        float target = powerShift > 0.0f ? kFlameRate : 0.0f;
        for (auto* flames : {bikeParticles.shiftParticle1.get(), bikeParticles.shiftParticle2.get()})
            if (flames) flames->rate = lerp(flames->rate, target, kFlameBlendRate * dt);
        return;
    }
    if (nitro) {
        // A steady step is used here, since easing by fractions would only approach 0 and the
        // source would not reach the point where it is stopped.
        nitro->setVolume(moveTowards(nitro->volume(), 0.0f, kNitroFadeOutRate * dt));
        if (nitro->volume() == 0.0f) nitro->stop();
    }
}

void BikeControl::UpdateEngineSound() {
    // Pitch rises by 1 between idleRPM and shiftUpRPM: with 1000 and 9000, an engine at 5000 adds
    // 0.5 to kPitchAtIdle. The two settings must differ, as their difference is the divisor.
    Pitch = std::clamp((motorRPM - bikeSetting.idleRPM) / (bikeSetting.shiftUpRPM - bikeSetting.idleRPM) + kPitchAtIdle,
                       kPitchMin, kPitchMax);
    shiftTime = moveTowards(shiftTime, 0.0f, kGearSoundDecay);
    // The comparison is exact because the clamp returns the bound itself. Gear 0 covers neutral
    // and reverse too, so both use the idle mix.
    if (Pitch == kPitchMin || currentGear == 0) {
        blendVolume(bikeSounds.IdleEngine, kIdleMixIdle, kIdleMixBlend);
        blendVolume(bikeSounds.LowEngine, kIdleMixLow, kIdleMixBlend);
        blendVolume(bikeSounds.HighEngine, kIdleMixHigh, kIdleMixBlend);
        return;
    }
    blendVolume(bikeSounds.IdleEngine, kIdleFadePitch - Pitch, kIdleMixBlend);
    // The high layer plays while the pitch climbs or the throttle is open; otherwise the low one
    // does. A running shiftTime forces the low layer, so a gear change is heard as a dip in the
    // engine.
    bool pulling = (Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f;
    blendVolume(bikeSounds.LowEngine, pulling ? 0.0f : 1.0f, kLayerBlend);
    blendVolume(bikeSounds.HighEngine, pulling ? 1.0f : 0.0f, kLayerBlend);
    for (auto* layer : {bikeSounds.HighEngine.get(), bikeSounds.LowEngine.get()})
        if (layer) layer->setPitch(Pitch);
    // Stored last, so the next step can tell whether the pitch is rising.
    PitchDelay = Pitch;
}
