#pragma once
// The world's main camera: follows the ridden bike, switches to viewpoints on it, looks at the
// rider after a crash, keeps the riding HUD up to date, and is the one entry point of the
// on-screen controls, the keyboard and the tilt sensor into the bike.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/input/TiltSettings.h"
#include "game/riding/BikeUIClass.h"

#include <cstdint>
#include <vector>

class BikeControl;
namespace engine {
class Camera;
class GameObject;
class Rigidbody;
} // namespace engine

class BikeCamera : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Transform> BikerMan;
    float smooth = 0.3f;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
    std::vector<engine::Handle<engine::Transform>> cameraSwitchView;
    BikeUIClass BikeUI;
    std::uint32_t lineOfSightMask = 0;
    float yVelocity = 0.0f;
    int Switch = 0;
    int gearst = 0;
    float restTime = 0.0f;
    float accelTimeOnDrift = 0.2f;
    float waitTime = 0.0f; // the blip's wait, fixed when the camera begins
    engine::Handle<BikeControl> bikeScript;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::Camera> camera;
    bool controlFromAcceleration = false;
    TiltSettings tilt;         // from the controls record
    bool autoThrottle = false; // from the controls record
    bool forwardIsPressed = false;
    engine::Handle<engine::GameObject> player;
    int PLValue = 0;

    void start() override;
    void update() override;

    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);
    void RestBike();
    void ResetKey();
    void CameraSwitch();
    void PoliceLightSwitch();
    engine::Routine AccelOnDrift();

    void ShowBikeUI();
    float AdjustLineOfSight(const glm::vec3& from, const glm::vec3& direction);

private:
    void PlaceCamera(float dt);
};
