/*
 * Places the view each frame and turns screen controls, keys and tilt into values in the bike's
 * touchInputs, which BikeControl reads in its physics step. start() needs target to be set, since
 * it takes from it the bike component and viewpoints that update() then uses. update() goes from
 * keys to HUD to field of view to placement, and writes tilt steering and auto throttle last, so
 * these replace what the on-screen methods stored before. Switch selects between following and a
 * fixed viewpoint, and a crash overrides both.
 */
#include "game/riding/BikeCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/ControlAction.h"
#include "game/input/TiltSteering.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeControl.h"
#include "game/riding/FlashingLights.h"
#include "game/riding/RidingConstants.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

using namespace RidingConstants;

namespace {
const engine::Color kGreen{0.2f, 0.9f, 0.3f, 1.0f};
const engine::Color kRed{0.95f, 0.2f, 0.15f, 1.0f};
} // namespace

void BikeCamera::start() {
    assert(target && "the bike camera is given its bike before its first frame");
    bikeScript = target->gameObject().getComponent<BikeControl>();
    rigidbody = target->gameObject().getComponent<engine::Rigidbody>();
    assert(bikeScript && rigidbody && "the bike camera's target is a bike: riding component and rigid body");
    cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
    BikerMan = bikeScript->bikeSetting.bikerMan;
    camera = getComponent<engine::Camera>();
    waitTime = accelTimeOnDrift;
    // The saved settings are read once, so a later change to them reaches the camera only if
    // start() runs again.
    controlFromAcceleration = SaveSystem::CreateOrGetSettingsSaves().controlMethod != 0;
    const ControlSaves controls = SaveSystem::CreateOrGetControlSaves();
    tilt = controls.tilt;
    autoThrottle = controls.autoThrottle;
    // Without a BikeAnimation in the scene player stays unset, and CameraSwitch() then has no
    // rider to hide.
    if (auto* animation = engine::findObjectOfType<BikeAnimation>())
        if (engine::Transform* rider = animation->player.get()) player = rider->gameObject();
}

void BikeCamera::update() {
    if (!target) return;
    engine::Engine& engine = engine::Engine::current();
    float dt = engine.time().deltaTime();
    const engine::Input& input = engine.input();
    // A stopped game (the pause menu, a video) takes neither key.
    if (engine.time().timeScale() > 0.0f) {
        if (input.getButtonDown(InfoOf(ControlAction::reset).button)) ResetKey();
        if (input.getButtonDown(InfoOf(ControlAction::camera).button)) CameraSwitch();
    }
    if (restTime != 0.0f) restTime = engine::math::moveTowards(restTime, 0.0f, dt);
    ShowBikeUI();
    if (camera)
        camera->fieldOfView = std::clamp(bikeScript->speed / kSpeedPerFieldOfViewDegree + kBaseFieldOfView,
                                         kBaseFieldOfView, kMaxFieldOfView);
    PlaceCamera(dt);
    // While tilt is on, this overwrites steerAmount every frame, so a value from BikeSteer() lasts
    // only until the next update.
    if (controlFromAcceleration) bikeScript->touchInputs.steerAmount = TiltSteering::steer(input.acceleration(), tilt);
    // One thumb rides: full throttle whenever no brake is asked for, from the screen or the controls.
    if (autoThrottle) {
        // Back input is negative by convention here, on the screen control as well as on the axis.
        const bool braking = bikeScript->touchInputs.accelBack < 0.0f || input.getAxis("Vertical") < 0.0f;
        bikeScript->touchInputs.accelFwd = braking ? 0.0f : 1.0f;
    }
}

void BikeCamera::ShowBikeUI() {
    const BikeControl& bike = *bikeScript;
    gearst = bike.currentGear;
    if (engine::Text* speedText = BikeUI.speedText.get())
        speedText->setText(std::to_string(static_cast<int>(bike.speed)));
    if (engine::Slider* revs = BikeUI.speedSlider.get())
        revs->setValue(bike.motorRPM / kRevBarRpmScale - kRevBarOffset);
    if (engine::Text* gear = BikeUI.GearText.get()) {
        auto show = [gear](const engine::Color& color, const std::string& label) {
            gear->setColor(color);
            gear->setText(label);
        };
        bool moving = bike.speed > kStandstillSpeed;
        std::string number = std::to_string(gearst);
        if (bike.bikeSetting.automaticGear) {
            // An automatic bike keeps a gear engaged at rest, so standing still is what shows as
            // N, whichever gear it is in.
            if (gearst >= 1 && moving) show(kGreen, number);
            else if (moving) show(kRed, "R");
            else show(engine::Color::white(), "N");
        } else if (bike.NeutralGear) {
            // Manual neutral keeps currentGear at 0, so NeutralGear has to be tested before gear 0
            // is taken for reverse.
            show(engine::Color::white(), "N");
        } else if (gearst == 0) {
            show(kRed, "R");
        } else {
            show(kGreen, number);
        }
    }
    // powerShift is read as a percentage: a charge of 50 scales the bar to half its width.
    if (engine::Image* boost = BikeUI.barShiftGUI.get())
        boost->transform().setLocalScale({bike.powerShift / 100.0f, 1.0f, 1.0f});
}

void BikeCamera::PlaceCamera(float dt) {
    engine::Transform& self = transform();
    // After a crash the camera keeps its place and only turns towards the rider; without BikerMan
    // it stands still.
    if (bikeScript->crash) {
        if (BikerMan) self.setRotation(engine::math::lookRotation(BikerMan->position() - self.position()));
        return;
    }
    if (Switch != 0) {
        // Switch counts viewpoints from 1, as 0 means following: Switch 1 takes entry 0. The
        // position snaps to the moving viewpoint while the rotation eases towards it.
        engine::Transform& view = *cameraSwitchView.at(static_cast<std::size_t>(Switch - 1));
        self.setPosition(view.position());
        self.setRotation(engine::math::slerp(self.rotation(), view.rotation(), kViewpointTurnRate * dt));
        return;
    }
    // yVelocity is the smoothing's own state and must survive from frame to frame.
    float yaw = engine::math::smoothDampAngle(self.eulerAngles().y, target->eulerAngles().y, yVelocity, smooth,
                                              std::numeric_limits<float>::infinity(), dt);
    // The rotation is set before forward() is read below, so the camera backs away along its new
    // direction and keeps the aim point in the centre.
    self.setRotation(engine::math::euler(Angle, yaw, 0.0f));
    glm::vec3 aim = target->position() + glm::vec3(0.0f, height, 0.0f);
    glm::vec3 backward = -self.forward();
    self.setPosition(aim + backward * AdjustLineOfSight(aim, backward));
}

float BikeCamera::AdjustLineOfSight(const glm::vec3& from, const glm::vec3& direction) {
    if (lineOfSightMask == 0) return distance;
    // The ray runs from the bike outwards, so it finds the obstacle nearest the bike. With
    // distance 5, a wall at 3 and a margin of 0.5 the camera sits at 2.5; a wall closer than the
    // margin gives 0, never a place beyond the aim point.
    auto hit = gameObject().scene().service<engine::PhysicsWorld>().raycast(from, direction, distance, lineOfSightMask);
    // Short of the wall by a margin, so the camera's near plane stays on this side of it.
    return hit ? std::max(hit->distance - kLineOfSightMargin, 0.0f) : distance;
}

void BikeCamera::BikeAccelForward(float amount) {
    // AccelOnDrift() checks this flag after its wait, so a held throttle outlives the blip.
    forwardIsPressed = amount != 0.0f;
    bikeScript->touchInputs.brake = false;
    bikeScript->touchInputs.accelFwd = amount;
}

void BikeCamera::BikeAccelBack(float amount) { bikeScript->touchInputs.accelBack = amount; }
void BikeCamera::BikeSteer(float amount) { bikeScript->touchInputs.steerAmount = amount; }

void BikeCamera::BikeHandBrake(bool HBrakeing) {
    bikeScript->touchInputs.brake = HBrakeing;
    // Both pressing and releasing the hand brake come through here, so each starts a throttle
    // blip.
    startRoutine(AccelOnDrift());
}

void BikeCamera::BikeShift(bool Shifting) { bikeScript->touchInputs.shift = Shifting; }

void BikeCamera::RestBike() {
    // restTime counts down in update() and blocks another reset until it is exactly 0. The bike is
    // set upright facing the way the camera looks.
    if (restTime != 0.0f) return;
    bikeScript->SetUpright(transform().eulerAngles().y);
    restTime = kResetWait;
}

void BikeCamera::ResetKey() {
    // The key does what the ride interface's reset button does: in a run, back to its checkpoint.
    if (auto* ride = engine::findObjectOfType<UI_GamePlayScene>()) ride->RestartTheBike();
    else RestBike();
}

void BikeCamera::CameraSwitch() {
    ++Switch;
    // With two viewpoints Switch runs 0, 1, 2 and back to 0; with none it stays at 0. The rider is
    // shown only in the following view.
    bool follow = Switch > static_cast<int>(cameraSwitchView.size());
    if (follow) Switch = 0;
    if (engine::GameObject* rider = player.get()) rider->setActive(follow);
}

void BikeCamera::PoliceLightSwitch() {
    auto* lights = target->gameObject().getComponent<FlashingLights>();
    if (!lights) return;
    PLValue = 1 - PLValue;
    lights->on = PLValue == 1;
}

engine::Routine BikeCamera::AccelOnDrift() {
    bikeScript->touchInputs.accelFwd = 1.0f;
    co_await engine::WaitForSeconds(waitTime);
    if (!forwardIsPressed) bikeScript->touchInputs.accelFwd = 0.0f;
}
