#include "engine/ui/Canvas.h"

#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> Canvas::enabledInDrawOrder() {
    std::vector<Canvas*> canvases = RenderRegistry<Canvas>::items();
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_ : a->serial_ < b->serial_;
    });
    return canvases;
}

// Also on destruction, in case an object goes without being disabled first.
Canvas::~Canvas() { RenderRegistry<Canvas>::remove(*this); }
void Canvas::onEnable() { RenderRegistry<Canvas>::add(*this); }
void Canvas::onDisable() { RenderRegistry<Canvas>::remove(*this); }

} // namespace engine
