#pragma once
// Makes one motorcycle ride: every physics step it reads the rider's inputs, runs the gearbox,
// turns engine speed into drive torque, brakes, grips, boosts and measures flight; every frame it
// turns the handlebar, leans the visible body and keeps the physical body upright. Lights,
// sounds and surface effects follow the same state.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/riding/BikeInputs.h"
#include "game/riding/BikeLights.h"
#include "game/riding/BikeParticles.h"
#include "game/riding/BikeSetting.h"
#include "game/riding/BikeSounds.h"
#include "game/riding/BikeWheels.h"
#include "game/riding/ControlMode.h"
#include "game/riding/WheelComponent.h"
#include "game/riding/WheelGrip.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class Rigidbody;
struct WheelHit;
class WheelCollider;
} // namespace engine

class BikeControl : public engine::Component {
public:
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    std::array<engine::Handle<engine::GameObject>, 4> Particle;
    BikeSetting bikeSetting;
    glm::quat SteerRotation{1, 0, 0, 0};
    bool grounded = true;
    float inAirTime = 0.0f;
    float inAirTimeMin = 0.5f;
    float inAirTimeBonusMultipler = 10.0f;
    float MotorRotation = 0.0f;
    bool crash = false;
    float steer = 0.0f;
    bool brake = false; // hand brake, as this step applies it
    float slip = 0.0f;
    bool Backward = false;
    float steer2 = 0.0f;
    float accel = 0.0f;
    bool shifmotor = false;
    float curTorque = 100.0f;
    float powerShift = 100.0f;
    bool shift = false; // boost, as this step applies it
    float flipRotate = 0.0f;
    float speed = 0.0f;
    std::array<float, 22> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f,  0.85f, 0.9f,  1.0f,  1.0f,  0.95f, 0.80f,
                                          0.70f, 0.60f, 0.5f, 0.45f, 0.40f, 0.36f, 0.33f, 0.30f, 0.20f, 0.10f, 0.05f};
    float efficiencyTableStep = 250.0f;
    float shiftDelay = 0.0f;
    float Pitch = 0.0f;
    float PitchDelay = 0.0f;
    float shiftTime = 0.0f;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0.0f;
    float wantedRPM = 0.0f;
    float w_rotate = 0.0f;
    engine::Handle<engine::Rigidbody> rigidbody;
    bool shifting = false;
    float Wheelie = 0.0f;
    glm::quat deltaRotation1{1, 0, 0, 0};
    glm::quat deltaRotation2{1, 0, 0, 0};
    float originalExtremumSlip = 0.0f;
    float originalExtremumValue = 0.0f;
    float originalDriftStifness = 0.0f;
    float extremumSlipOnDriftMode = 0.6f;
    float extremumValueOnDriftMode = 0.6f;
    float driftStifnessOnDriftMode = 0.6f;
    // Written through BikeCamera's operations (on-screen controls, keyboard binds, tilt); the bike
    // rides on them together with the engine's axes (AxisControls), whatever its control mode.
    BikeInputs touchInputs;
    std::array<WheelComponent, 2> wheels; // [0] front, [1] rear
    WheelGrip wheelGrip;                  // extremum values given to the wheel physics at creation

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    WheelComponent SetWheelComponent(engine::Transform& wheel, engine::Transform& axle, bool drive, float maxSteer,
                                     float pos_y);
    void ShiftUp();
    void ShiftDown();
    void BikeSettingsCorrectionForDriftMode(bool state);
    // Puts the bike back on its wheels where it is, facing `yaw`: lifted clear of the ground and
    // at rest. Dropping back onto the wheels is no flight (the reset and the crash recovery).
    void SetUpright(float yaw);

    // The band of the efficiency table that the engine speed falls into.
    int EfficiencyBand() const;

private:
    void ReadInputs();
    void RunAutomaticGearbox();
    void FirstWheelPass(WheelComponent& wheel, std::size_t index, float& rpmSum, int& rpmCount, float dt);
    void ApplyBrakesAndGrip(WheelComponent& wheel, bool front);
    void RunBoost(float dt);
    void TouchGround(WheelComponent& wheel, std::size_t index, const engine::WheelHit& hit);
    void LeaveGround(WheelComponent& wheel, std::size_t index, float dt);
    void UpdateEngineSpeed(float rpmSum, int rpmCount);
    void SecondWheelPass(WheelComponent& wheel);
    // The drive torque per unit of gear ratio that the engine's power (boosted or not) gives.
    float EnginePull() const;
    static float TractionControl(const engine::WheelCollider& collider, float torque);
    static float AntiLock(const engine::WheelCollider& collider, float torque);
    float LevelTime() const;

    bool righting_ = false; // set upright and not yet back on a wheel

    // Effects for the senses; nothing here feeds back into the physics.
    void UpdateBrakeLights();
    void GroundEffects(WheelComponent& wheel, std::size_t index, const engine::WheelHit& hit, float dt);
    void AirEffects(WheelComponent& wheel, std::size_t index);
    void BoostEffects(bool boosting, float dt);
    void UpdateEngineSound();
    void PlayGearSound();
};
