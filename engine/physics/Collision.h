#pragma once
// What a component hears when its collider starts or stops touching another, seen from the
// receiving side: everything here describes the other collider. Valid during the callback only.
#include "engine/physics/ContactPoint.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the body it moves with, if any
    GameObject* gameObject = nullptr;   // the other collider's object
    std::vector<ContactPoint> contacts; // empty when the collision ends
    glm::vec3 relativeVelocity{0.0f};   // the other side's velocity minus ours, at the impact
    glm::vec3 impulse{0.0f};            // what the contact gave the receiving side in the step
};

} // namespace engine
