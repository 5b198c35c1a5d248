/*
 * Stands checkpoints under a course's transform, judges whether a touching collider counts, and
 * reports their state. The completed flag belongs to the caller and is passed in; nothing is
 * stored here.
 */
#include "game/quests/CourseCheckpoint.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"

engine::GameObject& CourseCheckpoint::Place(engine::Scene& scene, const std::string& name, engine::Transform& course,
                                            const QuestPlace& place) {
    engine::GameObject& object = scene.createObject(name, &course);
    object.transform().setPositionAndRotation(place.position, engine::math::euler(0.0f, place.yaw, 0.0f));
    return object;
}

bool CourseCheckpoint::Reached(engine::Component& checkpoint, engine::Collider& other, bool& completed) {
    if (completed || !other.gameObject().getComponent<BikeControl>()) return false;
    // Another object with BikeControl does not count, nor does anything while the player transform
    // is null.
    if (&other.transform() != QuestsManager::Instance().playerTransform.get()) return false;
    // A second contact now fails the first test; only the meshes are switched off, the object is
    // not deactivated here.
    completed = true;
    for (auto* look : checkpoint.gameObject().getComponentsInChildren<engine::MeshRenderer>()) look->setEnabled(false);
    return true;
}

CourseStatus::Checkpoint CourseCheckpoint::Status(const engine::Component& checkpoint, bool completed) {
    return {.position = checkpoint.transform().position(),
            .completed = completed,
            .active = checkpoint.gameObject().activeInHierarchy()};
}
