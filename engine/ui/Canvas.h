#pragma once
// The root of a UI tree, laid out on the 1920 x 1080 reference canvas that the screen scales to.
// The screen shows that box and more: a wider phone sees past its sides, a tablet above and below
// it, and a canvas spans all the screen shows, so what is anchored to an edge sits at that edge.
// A canvas draws its subtree in hierarchy order (a parent before its children, siblings in child
// order, so later ones cover earlier ones); canvases with a higher sort order draw over lower ones.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    static Rect referenceRect() { return {{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}}; }
    // The whole screen in reference pixels (the reference box until a window says otherwise).
    static const Rect& screenRect() { return screen_; }
    static void setScreenRect(const Rect& screen) { screen_ = screen; }

    // The running engine's enabled canvases in drawing order: by sort order, then as they were made.
    static std::vector<Canvas*> enabledInDrawOrder();

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    ~Canvas() override;
    void onEnable() override;
    void onDisable() override;

private:
    static inline Rect screen_{{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}};
    static inline std::uint64_t made_ = 0;
    int sortOrder_ = 0;
    std::uint64_t serial_ = made_++;
};

} // namespace engine
