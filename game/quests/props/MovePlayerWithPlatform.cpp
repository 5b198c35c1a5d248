/*
 * Carries the bike by applying to it the platform's own change of pose since the previous step.
 * Each fixedUpdate compares the current pose with the stored one, moves the bike if the previous
 * step found it standing here, then checks the wheels again and stores the pose for the next step.
 * PutBack resets that stored state.
 */
#include "game/quests/props/MovePlayerWithPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "game/quests/QuestsManager.h"

void MovePlayerWithPlatform::start() { PutBack(); }

void MovePlayerWithPlatform::PutBack() {
    carrying_ = false;
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void MovePlayerWithPlatform::fixedUpdate() {
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    engine::Transform* bike = QuestsManager::Instance().playerTransform.get();
    // The bike stood on it through the platform's last move: it goes the same way.
    if (carrying_ && bike) {
        // The turn in world space since the last step: a yaw going from 30 to 40 degrees gives 10.
        const glm::quat turn = rotation * glm::inverse(lastRotation_);
        // The offset from the old platform position is turned too, so a bike away from the pivot
        // swings round it.
        const glm::vec3 to = position + turn * (bike->position() - lastPosition_);
        const glm::quat facing = turn * bike->rotation();
        bike->setPositionAndRotation(to, facing);
        if (auto* body = bike->gameObject().getComponent<engine::Rigidbody>()) {
            body->setPosition(to);
            body->setRotation(facing);
            body->moveRotation(facing); // replaces a turn the riding code queued from the old heading
        }
    }
    carrying_ = bike && bikeStandsOnThis(*bike);
    lastPosition_ = position;
    lastRotation_ = rotation;
}

bool MovePlayerWithPlatform::bikeStandsOnThis(engine::Transform& bike) const {
    for (const engine::WheelCollider* wheel : bike.gameObject().getComponentsInChildren<engine::WheelCollider>()) {
        engine::WheelHit hit;
        if (wheel->getGroundHit(hit) && hit.collider && &hit.collider->gameObject() == &gameObject()) return true;
    }
    return false;
}
