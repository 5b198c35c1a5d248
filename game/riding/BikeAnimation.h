#pragma once
// Animates the rider on the motorcycle and decides when it crashes: feeds the rider's animator,
// pins hands and feet to the grip points, probes the road ahead, throws the rider off as a ragdoll
// on a hard hit and puts them back on after a rest.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/riding/IKPointsClass.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

class BikeControl;
namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
} // namespace engine

class BikeAnimation : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    bool ikActive = true;
    float RestTime = 5.0f;
    IKPointsClass IKPoints;
    engine::Handle<engine::Transform> myBike;
    engine::Handle<engine::Transform> player;
    engine::Handle<engine::Transform> eventPoint;
    engine::Handle<engine::AudioSource> crashSound;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<BikeControl> BikeScript;
    glm::vec3 myPosition{0.0f};
    glm::quat myRotation{1, 0, 0, 0};
    float timer = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float groundedTime = 0.0f;
    bool grounded = true;

    void awake() override;
    void update() override;

    // true: the rider becomes a ragdoll; false: an animated figure again.
    void DisableRagdoll(bool active);
    void OnAnimatorIK();

private:
    void ProbeForCrash();
    void Recover();
    void Animate(float dt);

    // Recovery runs every frame of riding: the parts are only set again when the state changes.
    std::optional<bool> ragdollActive_;
};
