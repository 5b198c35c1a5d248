/*
 * Redraws the minimap's route line and icons each frame from the camera's present view. World
 * points go through seen(), which turns them into fractions of the frame; those outside 0 to 1 get
 * no icon. setUp() must precede start(), and both the look and the icon pool live as long as the
 * overlay.
 */
#include "game/map/MinimapOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiPolyline.h"
#include "engine/ui/UiRect.h"
#include "game/map/RouteGuide.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

#include <algorithm>

namespace {
bool inside(glm::vec2 at) { return at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f; }
} // namespace

void MinimapOverlay::setUp(std::shared_ptr<const MapLook> look, engine::Transform& icons) {
    look_ = std::move(look);
    icons_ = std::make_unique<MapIcons>(icons, *look_, look_->markerSize);
}

void MinimapOverlay::start() { spots_.collect(*look_); }

// Projects the offset from the camera onto its screen axes, with 0.5 as the centre. With a half
// height of 50 and an aspect of 1, a point 25 units to the right lands at 0.5 + 25 / 100 = 0.75.
glm::vec2 MinimapOverlay::seen(const glm::vec3& world) const {
    const engine::Camera& map = *camera;
    const glm::vec3 offset = world - map.transform().position();
    const float halfHeight = map.orthographicSize;
    return {0.5f + glm::dot(offset, map.screenRight()) / (2.0f * halfHeight * aspect_),
            0.5f + glm::dot(offset, map.screenUp()) / (2.0f * halfHeight)};
}

void MinimapOverlay::lateUpdate() {
    const engine::UiRect* frame = getComponent<engine::UiRect>();
    if (!camera || !guide || !frame || !icons_) return;
    const glm::vec2 size = frame->screenRect().size();
    if (size.y <= 0.0f) return;
    // Set before the first call of seen(), which divides by it.
    aspect_ = size.x / size.y;

    if (route) {
        route->lines.resize(1);
        std::vector<glm::vec2>& line = route->lines.front();
        // Cleared even when no route lies ahead, so an old line does not linger.
        line.clear();
        for (const glm::vec2& point : guide->ahead()) line.push_back(seen(point));
    }

    const std::optional<RouteGuide::Goal> goal = guide->goal();
    icons_->begin();
    spots_.forEachLive([&](const MapSpots::Spot& spot) {
        const glm::vec2 at = seen(spot.position);
        if (inside(at)) icons_->sprite(spot.sprite, at);
    });
    for (const engine::Handle<engine::GameObject>& object : QuestsManager::Instance().waypoints) {
        const Quest* quest = object ? object->getComponent<Quest>() : nullptr;
        if (!quest || !object->activeInHierarchy()) continue;
        glm::vec2 at = seen(object->transform().position());
        const bool isGoal = goal && goal->type == quest->type && goal->questIndex == quest->questIndex;
        // Clamped before the inside test, so a goal out of view still gets its marker: with a
        // margin of 0.1, one seen at 1.4, 0.3 is drawn at 0.9, 0.3.
        if (isGoal) at = glm::clamp(at, glm::vec2(look_->edgeMargin), glm::vec2(1.0f - look_->edgeMargin));
        if (inside(at)) icons_->marker(quest->type, at);
    }
    icons_->end();
}
