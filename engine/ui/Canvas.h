#pragma once
// The root of a UI tree, laid out on the 1920 x 1080 reference canvas that the screen scales to.
// A canvas draws its subtree in hierarchy order (a parent before its children, siblings in child
// order, so later ones cover earlier ones); canvases with a higher sort order draw over lower ones.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    static Rect referenceRect() { return {{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}}; }

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

private:
    int sortOrder_ = 0;
};

} // namespace engine
