#include "game/quests/props/MovePlayerWithPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "game/quests/QuestsManager.h"

void MovePlayerWithPlatform::fixedUpdate() {
    engine::Transform* bike = QuestsManager::Instance().playerTransform.get();
    const bool standing = bike && bikeStandsOnThis(*bike);
    if (standing && !carrying() && originalParent) PickUp(*bike);
    else if (!standing && carrying()) LetGo();
}

void MovePlayerWithPlatform::onDisable() {
    // The platform may go (its course won or restarted) with the bike on it: the bike must not go too.
    if (carrying()) LetGo();
}

bool MovePlayerWithPlatform::bikeStandsOnThis(const engine::Transform& bike) const {
    for (const engine::WheelCollider* wheel : bike.gameObject().getComponentsInChildren<engine::WheelCollider>()) {
        engine::WheelHit hit;
        if (wheel->getGroundHit(hit) && hit.collider && &hit.collider->gameObject() == &gameObject()) return true;
    }
    return false;
}

void MovePlayerWithPlatform::PickUp(engine::Transform& bike) {
    originalParent = bike.parent();
    carried_ = bike;
    bike.setParent(&transform(), true);
}

void MovePlayerWithPlatform::LetGo() {
    // originalParent stays: the platform carries the bike again the next time it stands on it.
    carried_->setParent(originalParent.get(), true);
    carried_ = {};
}
