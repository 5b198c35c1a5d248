#pragma once
// The fixed values of the riding code (bike physics, bike camera, rider), each with why it is what
// it is. Rates "per step" are tuned to the 0.02 s physics step; per-bike tuning lives in
// BikeSetting and content instead.
#include <glm/glm.hpp>

namespace RidingConstants {

// ---- Units ----------------------------------------------------------------------------------
inline constexpr float kSpeedPerMetrePerSecond = 2.7f; // the body's m/s times this is the HUD's km/h
inline constexpr float kDegreesPerTurn = 360.0f;
inline constexpr float kSecondsPerMinute = 60.0f; // wheel speeds come in turns a minute
inline constexpr float kStandstillSpeed = 1.0f;   // below this the bike counts as standing

// ---- Tyres: the shape of both friction curves around each bike's peak grip ------------------
inline constexpr float kForwardExtremumSlip = 0.4f;  // driving grip peaks at 40% wheel spin...
inline constexpr float kForwardAsymptoteSlip = 0.8f; // ...and a wheel spinning freely falls to 0.5
inline constexpr float kForwardAsymptoteValue = 0.5f;
inline constexpr float kSidewaysExtremumSlip = 0.2f;  // cornering grip peaks early (radians)...
inline constexpr float kSidewaysAsymptoteSlip = 0.5f; // ...and a slide keeps 0.75: drifts hold
inline constexpr float kSidewaysAsymptoteValue = 0.75f;

// ---- Steering (per step) --------------------------------------------------------------------
inline constexpr float kTouchSteerStep = 0.07f; // buttons are all or nothing: the bar turns over 0.3 s
inline constexpr float kAxisSteerStep = 0.1f;   // the engine's axes already ease in

// ---- Gearbox --------------------------------------------------------------------------------
inline constexpr float kUpShiftWait = 1.0f;            // s: the revs settle before the next change
inline constexpr float kUpShiftSoundHold = 1.0f;       // the low engine layer sounds while this runs down...
inline constexpr float kDownShiftWait = 0.1f;          // s: slowing down goes through the gears quickly
inline constexpr float kDownShiftSoundHold = 2.0f;     // ...twice as long after a down-shift
inline constexpr int kFirstGear = 1;                   // gear 0 is reverse: automatic only from standing
inline constexpr float kFirstGearBelowSpeed = 5.0f;    // out of reverse only when nearly stopped
inline constexpr float kUpShiftAboveSpeed = 10.0f;     // no up-shift while pulling away
inline constexpr float kReverseSpeedPerRatio = -10.0f; // times the reverse ratio (100 by default): pulling back
                                                       // drives backwards below this speed

// ---- Engine ---------------------------------------------------------------------------------
inline constexpr float kRedLineRpm = 5500.0f; // full throttle asks for this; past it the limiter cuts
inline constexpr float kLimiterRpm = 5200.0f; // where the limiter drops the engine back to
inline constexpr float kWantedRpmKeep = 0.9f; // per step: the throttle's rev ceiling follows in ~10 steps
inline constexpr float kWantedRpmTake = 0.1f;
inline constexpr float kEngineRpmKeep = 0.95f; // per step: the engine follows the wheel in about 20 steps
inline constexpr float kEngineRpmTake = 0.05f;
inline constexpr float kNeutralRevFactor = 2.0f; // a free engine revs to twice idle on full throttle
inline constexpr float kMotorTorqueKeep = 0.9f;  // per step: drive builds up to ten times one step's torque
// The catalogue's power number is the top speed the engine is rated for. Air takes power by the
// cube of the speed, so the engine's pull grows by the cube of that number: N·m at the wheel per
// unit of gear ratio at full efficiency, per step of the build-up, for a power of kReferencePower.
inline constexpr float kDriveTorquePerPower = 0.45f;
inline constexpr float kReferencePower = 100.0f;
// N per (m/s)^2 on every bike. Each bike's top gear reaches the 4750 rpm band, where the engine's
// efficiency falls away, near its listed top speed: there the air holds it, and a drag from 0.8 to
// 1.3 moves the top speed by only a few per cent.
inline constexpr float kAirDrag = 1.07f;

// ---- Brakes and rear grip -------------------------------------------------------------------
inline constexpr float kEngineBrakeTorque = 150.0f;      // off the throttle the engine slows the wheels
inline constexpr float kOverSpeedBrakeTorque = 2000.0f;  // past the speed limit, a drag instead of drive
inline constexpr float kGripRecoverStep = 0.02f;         // per step: rear grip back to normal in about a second
inline constexpr float kGripRecoverRollingStep = 0.002f; // braking while rolling keeps the rear loose, for slides
inline constexpr float kBrakeSlideStep = 0.01f;          // per step and unit of throttle on the brake: the rear loosens

// ---- Boost (runs once per wheel: twice a step) ----------------------------------------------
inline constexpr int kBoostMinGear = 2;
inline constexpr float kBoostMinSpeed = 50.0f; // no boost while pulling away
inline constexpr float kBoostFull = 100.0f;
inline constexpr float kBoostRearm = 20.0f;     // an emptied reserve must refill this far before boosting again
inline constexpr float kBoostDrainRate = 10.0f; // a second of each run: a full reserve lasts 5 s
inline constexpr float kBoostRefillRate = 5.0f; // a second of each run: refills in 10 s

// ---- Flight ---------------------------------------------------------------------------------
inline constexpr float kUprightLift = 0.3f; // m: a bike set upright clears the ground and drops onto its wheels
inline constexpr glm::vec3 kAirborneCentreOfMass{0.0f, 0.2f, 0.0f}; // in the air the bike turns about its middle
inline constexpr float kAirborneAngularDrag = 1.0f;                 // and turns freely, unlike on the ground
inline constexpr float kAirborneDownforce = -10000.0f;              // N: jumps come down sooner than by gravity alone

// ---- The visible body (per second) -----------------------------------------------------------
inline constexpr float kHandlebarFollowRate = 10.0f;
inline constexpr float kLeanFollowRate = 5.0f;
inline constexpr float kFullLeanSpeed = 100.0f;    // the body leans all the way only at this speed
inline constexpr float kUpsideDownRollMin = 90.0f; // rolled between these the bike is held upside down
inline constexpr float kUpsideDownRollMax = 270.0f;
inline constexpr float kUpsideDown = 180.0f;
inline constexpr float kWheelieSpeedScale = 50.0f; // a wheelie rises faster the slower the bike
inline constexpr float kWheelieDropFactor = 2.6f;  // and comes down this many times faster than it rose

// ---- Lights, sounds, wheel smoke ------------------------------------------------------------
inline constexpr float kBrakeLightOn = 8.0f;    // intensity of a lit brake light
inline constexpr float kBrakeLightBlend = 0.1f; // per step
inline constexpr float kSkidSoundSlip = 0.5f;   // sideways slip at which the tyres squeal...
inline constexpr float kSkidSmokeSlip = 0.6f;   // ...and smoke
inline constexpr float kDustMinSpeed = 5.0f;    // loose ground throws dust from this speed
inline constexpr float kDustVolume = 0.5f;
inline constexpr float kSkidFullVolumeSpeed = 60.0f;
inline constexpr float kSurfaceFadeRate = 10.0f; // a second
inline constexpr float kNitroFadeInRate = 10.0f; // a second
inline constexpr float kNitroFadeOutRate = 2.0f; // a second: the hiss trails off
inline constexpr float kFlameRate = 50.0f;       // particles a second from each exhaust while boosting
inline constexpr float kFlameBlendRate = 10.0f;  // a second
inline constexpr float kPitchAtIdle = 1.2f;      // the engine note at idle; it rises by 1 up to the up-shift revs
inline constexpr float kPitchMin = 1.0f;
inline constexpr float kPitchMax = 10.0f;
inline constexpr float kGearSoundDecay = 0.1f; // per step: an up-shift's hold lasts 10 steps
inline constexpr float kIdleMixIdle = 1.0f;    // the three engine layers' volumes while idling or in reverse
inline constexpr float kIdleMixLow = 0.5f;
inline constexpr float kIdleMixHigh = 0.0f;
inline constexpr float kIdleFadePitch = 1.8f; // the idle layer fades out as the pitch nears this
inline constexpr float kIdleMixBlend = 0.1f;  // per step
inline constexpr float kLayerBlend = 0.2f;    // per step, between the low and the high engine layer

// ---- Bike camera ----------------------------------------------------------------------------
inline constexpr float kBaseFieldOfView = 60.0f; // degrees, standing
inline constexpr float kMaxFieldOfView = 90.0f;
inline constexpr float kSpeedPerFieldOfViewDegree = 10.0f; // the view widens with speed
inline constexpr float kRevBarRpmScale = 20.0f; // the rev bar reads rpm / 20 - 50: -50 to 225 at the red line
inline constexpr float kRevBarOffset = 50.0f;
inline constexpr float kViewpointTurnRate = 5.0f; // a second, into a fixed viewpoint
inline constexpr float kLineOfSightMargin = 0.5f; // m the camera keeps off a wall between it and the rider
inline constexpr float kResetWait = 2.0f;         // s between two resets

// ---- Minimap --------------------------------------------------------------------------------
inline constexpr float kMapPitch = 90.0f;        // looking straight down
inline constexpr float kMapHeadingTurn = 180.0f; // the player's heading at the bottom of the view

// ---- Rider ----------------------------------------------------------------------------------
inline constexpr float kCrashSpeed = 50.0f;                    // a hit ahead throws the rider off only above this
inline constexpr float kCrashProbeLength = 1.0f;               // m ahead of the probe point
inline constexpr glm::vec3 kAirborneProbe{0.0f, -0.25f, 1.0f}; // in the air the probe looks a little down
inline constexpr float kRiderSteerSpeed = 50.0f;               // the rider leans with the bar only above this
inline constexpr float kRiderSteerReturnRate = 10.0f;          // a second, back to sitting straight
inline constexpr float kGroundedHold = 2.0f;                   // run down at kGroundedHoldRate: a hop under 0.2 s
inline constexpr float kGroundedHoldRate = 10.0f;              // does not count as flying
inline constexpr float kBackwardsSpeed = -1.0f;                // riding backwards: the right hand and foot let go
inline constexpr float kLeftFootOnPegSpeed = 30.0f;            // below this the left foot is put down

} // namespace RidingConstants
