#include "game/riding/CameraFollow.h"

#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/core/MathUtil.h"

void CameraFollow::start() { player = engine::Engine::current().scenes().findWithTag("Player"); }

void CameraFollow::lateUpdate() {
    engine::GameObject* target = player.get();
    if (!target) return;
    glm::vec3 at = target->transform().position();
    transform().setPosition({at.x, transform().position().y, at.z});
    transform().setRotation(engine::math::euler(90.0f, target->transform().eulerAngles().y + 180.0f, 0.0f));
}
