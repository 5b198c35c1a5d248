#include "game/riding/CameraFollow.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/core/Tags.h"
#include "game/riding/RidingConstants.h"

void CameraFollow::start() {
    player = engine::Engine::current().scenes().findWithTag(Tags::Player);
    // Placed with the heading at the bottom of its view; the picture is turned back so the player
    // sees the heading up and the bike's right on the right.
    if (auto* map = getComponent<engine::Camera>()) map->pictureTurn = RidingConstants::kMapHeadingTurn;
}

void CameraFollow::lateUpdate() {
    engine::GameObject* target = player.get();
    if (!target) return;
    glm::vec3 at = target->transform().position();
    transform().setPosition({at.x, transform().position().y, at.z});
    float yaw = target->transform().eulerAngles().y + RidingConstants::kMapHeadingTurn;
    transform().setRotation(engine::math::euler(RidingConstants::kMapPitch, yaw, 0.0f));
}
