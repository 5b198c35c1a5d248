#include "game/quests/props/ExplosionBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/riding/BikeControl.h"

void ExplosionBox::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    RunExplotion();
}

void ExplosionBox::RunExplotion() {
    // A box blows up once: a bike bouncing back in during its last moments finds only smoke.
    if (exploded_) return;
    exploded_ = true;
    // Where the box stands in the world, whatever it is placed under.
    const glm::vec3 centre = transform().position();
    engine::PhysicsWorld& physics = gameObject().scene().ensureService<engine::PhysicsWorld>();
    for (engine::Collider* collider : physics.overlapSphere(centre, explotionRadius))
        if (engine::Rigidbody* body = collider->attachedRigidbody())
            body->addExplosionForce(power, centre, explotionRadius, upwardForce);
    // Beside the box, not under it: the effect outlives the box.
    if (engine::Transform* holder = transform().parent(); holder && explotionPrefab.valid())
        explotionPrefab.instantiate(centre, glm::quat(1, 0, 0, 0), *holder);
    // What is left of the crate is neither seen nor met.
    for (auto* look : gameObject().getComponentsInChildren<engine::MeshRenderer>()) look->setEnabled(false);
    for (auto* solid : gameObject().getComponentsInChildren<engine::Collider>())
        if (!solid->isTrigger()) solid->setEnabled(false);
    engine::destroy(gameObject(), kLifeAfterBlast);
}
