/*
 * Collects every graphic under a point by walking the root canvases from the highest sort order
 * down, and each one's graphics from last to first. selectableAt() then looks at the first hit
 * alone, so a graphic on top that belongs to no control hides a control beneath it.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

std::vector<Graphic*> UiRaycaster::raycastAll(glm::vec2 point) {
    std::vector<Canvas*> canvases = Canvas::enabledInDrawOrder();
    // Canvases nested in other canvases are drawn with them; only roots order the layers.
    std::erase_if(canvases, [](Canvas* canvas) {
        // The search starts at the parent because the canvas's own object would always match. A
        // nested canvas left in would have its graphics listed twice, once more through its root.
        Transform* parent = canvas->transform().parent();
        return parent && parent->gameObject().getComponentInParent<Canvas>() != nullptr;
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() > b->sortOrder(); });
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases) {
        std::vector<Graphic*> graphics = canvas->gameObject().getComponentsInChildren<Graphic>();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->enabled() || !graphic->receivesRaycasts()) continue;
            UiRect* rect = graphic->rect();
            // A graphic without a UiRect is never hit.
            if (rect && rect->screenRect().contains(point)) hits.push_back(graphic);
        }
    }
    return hits;
}

Selectable* UiRaycaster::selectableAt(glm::vec2 point) {
    std::vector<Graphic*> hits = raycastAll(point);
    if (hits.empty()) return nullptr;
    Selectable* control = hits.front()->gameObject().getComponentInParent<Selectable>();
    return control && control->acceptsInput() ? control : nullptr;
}

} // namespace engine
