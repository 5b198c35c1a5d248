/*
 * Sets one position and one heading, built from the place's yaw alone with pitch and roll at zero,
 * on the transform and, if the object has one, on its rigid body.
 */
#include "game/quests/BikePlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void BikePlacement::Place(engine::Transform& bike, const QuestPlace& place) {
    const glm::quat heading = engine::math::euler(0.0f, place.yaw, 0.0f);
    bike.setPositionAndRotation(place.position, heading);
    if (auto* body = bike.gameObject().getComponent<engine::Rigidbody>()) {
        body->setPosition(place.position);
        body->setRotation(heading);
        body->moveRotation(heading); // replaces a turn the riding code queued from the old heading
        // Speed or spin kept from before would carry the bike away from its new place.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}
