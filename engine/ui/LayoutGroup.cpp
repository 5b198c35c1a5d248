/*
 * Each container measures its active children, asks the subclass for an arrangement of those
 * sizes, then writes the resulting rectangles back through anchors and offsets. One call on the
 * outermost container works down the tree, so sizes settle from the inside out and positions
 * follow at each level. With fitContent the container's own rectangle is resized between arranging
 * and placing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
const glm::vec2 kTopLeft{0.0f, 1.0f};
}

bool LayoutGroup::isOutermost() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent, so this container doesn't find itself.
    return !parent || !parent->gameObject().getComponentInParent<LayoutGroup>();
}

void LayoutGroup::update() {
    if (isOutermost()) layout();
}

void LayoutGroup::layout() {
    UiRect* own = getComponent<UiRect>();
    if (!own) return;
    const std::vector<UiRect*> placed = children();
    std::vector<glm::vec2> sizes;
    for (UiRect* child : placed) {
        // A nested container may resize itself here, so its size is read only afterwards.
        if (auto* inner = child->getComponent<LayoutGroup>()) inner->layout();
        sizes.push_back(child->size());
    }
    const glm::vec2 padding(padding_.left + padding_.right, padding_.top + padding_.bottom);
    const Arrangement arrangement = arrange(sizes, own->size() - padding);
    if (fitContent_) fit(*own, arrangement);

    // The block sits in the free room by the alignment; y runs down from the top edge here.
    const glm::vec2 room = own->size() - padding - arrangement.block;
    // With 40 units of free height, alignment y of 1 adds 0 above the block, 0.5 adds 20 and 0
    // adds 40.
    const glm::vec2 start(padding_.left + room.x * childAlignment_.x,
                          padding_.top + room.y * (1.0f - childAlignment_.y));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        UiRect& child = *placed[i];
        const Slot& slot = arrangement.slots[i];
        const glm::vec2 topLeft = start + slot.position;
        const glm::vec2 pivot = child.pivot();
        child.setAnchors(kTopLeft, kTopLeft);
        child.setSizeDelta(slot.size);
        child.setAnchoredPosition({topLeft.x + slot.size.x * pivot.x, -(topLeft.y + slot.size.y * (1.0f - pivot.y))});
    }
}

std::vector<UiRect*> LayoutGroup::children() const {
    std::vector<UiRect*> result;
    for (const Transform* child : transform().children())
        if (UiRect* rect = child->gameObject().getComponent<UiRect>(); rect && child->gameObject().activeSelf())
            result.push_back(rect);
    return result;
}

void LayoutGroup::fit(UiRect& own, const Arrangement& arrangement) const {
    const int axis = mainAxis();
    const float padding = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    glm::vec2 sizeDelta = own.sizeDelta();
    // Adding the difference keeps whatever part of the size comes from stretched anchors: a block
    // of 300 with padding 20 in a size of 200 adds 120.
    sizeDelta[axis] += arrangement.block[axis] + padding - own.size()[axis];
    own.setSizeDelta(sizeDelta);
}

} // namespace engine
