#include "game/ui/MinimapFrame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

void MinimapFrame::lateUpdate() {
    engine::Camera* map = camera.get();
    const engine::UiRect* frame = getComponent<engine::UiRect>();
    if (!map || !frame) return;
    // The camera's viewport is a fraction of the screen, from its lower-left corner.
    const engine::Rect& screen = engine::Canvas::screenRect();
    const engine::Rect shown = frame->screenRect();
    const glm::vec2 corner = (shown.min - screen.min) / screen.size();
    const glm::vec2 size = shown.size() / screen.size();
    map->viewport = {corner.x, corner.y, size.x, size.y};
}
