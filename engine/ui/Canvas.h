#pragma once
// The root of a UI tree, laid out on the 1920 x 1080 reference canvas that the screen scales to.
// The screen shows that box and more: a wider phone sees past its sides, a tablet above and below
// it, and a canvas spans all the screen shows, so what is anchored to an edge sits at that edge.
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
    // The whole screen in reference pixels (the reference box until a window says otherwise).
    static const Rect& screenRect() { return screen_; }
    static void setScreenRect(const Rect& screen) { screen_ = screen; }

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

private:
    static inline Rect screen_{{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}};
    int sortOrder_ = 0;
};

} // namespace engine
