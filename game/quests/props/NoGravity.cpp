#include "game/quests/props/NoGravity.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"

namespace {

// The gravity another zone keeps to give back, if one holds the world's gravity now. Its own
// scene is asked, as the zone may be going with that scene.
const NoGravity* holdingZone(const NoGravity& asking) {
    for (const engine::GameObject* object : asking.gameObject().scene().objects())
        for (const NoGravity* zone : object->getComponents<NoGravity>())
            if (zone != &asking && zone->holding()) return zone;
    return nullptr;
}

} // namespace

void NoGravity::onTriggerEnter(engine::Collider& other) {
    auto* bike = other.gameObject().getComponent<BikeControl>();
    if (!bike || &other.transform() != QuestsManager::Instance().playerTransform.get()) return;
    engine::PhysicsWorld& physics = gameObject().scene().ensureService<engine::PhysicsWorld>();
    // Entering again, here or in another zone, must not take the upward gravity for the one to
    // give back: the world would keep it for good.
    if (holding()) stopRoutine(routine_);
    else if (const NoGravity* holder = holdingZone(*this)) originalGravity = holder->originalGravity;
    else originalGravity = physics.gravity();
    if (bike->rigidbody) bike->rigidbody->setVelocity(glm::vec3(0.0f));
    physics.setGravity({kLift.x, kLift.y, direction ? -kLift.z : kLift.z});
    routine_ = startRoutine(DisableGravity());
}

engine::Routine NoGravity::DisableGravity() {
    co_await engine::WaitForSeconds(disableGravityTime);
    Release();
}

void NoGravity::onDisable() {
    // A zone that goes (its course won or restarted) gives the gravity back as its wait would.
    if (!holding()) return;
    stopRoutine(routine_);
    Release();
}

void NoGravity::Release() {
    routine_ = 0;
    if (holdingZone(*this)) return; // the last zone to end gives the gravity back
    if (auto* physics = gameObject().scene().findService<engine::PhysicsWorld>()) physics->setGravity(originalGravity);
}
