#pragma once
// A viewport onto a list longer than it (the garage's level buttons): its content rectangle hangs
// from the viewport's top edge and slides up and down by finger or mouse drags (UiPointerInput),
// the mouse wheel over it, and the Up, Down, Page Up and Page Down keys. Items of the content (its
// children) that are not wholly inside the viewport are hidden: not drawn, not hit, not clickable.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class FadingGroup;
class GameObject;
class UiRect;

class ScrollList : public Component {
public:
    static constexpr float kLineStep = 90.0f; // reference pixels a wheel notch or arrow key moves

    UiRect* content() const { return content_.get(); }
    // Hangs `content` from the viewport's top edge; its horizontal anchors stay as they are.
    void setContent(UiRect* content);

    // How far the content is scrolled up, 0 at its start and at most maxPosition().
    float position() const { return position_; }
    float maxPosition() const;
    void scrollTo(float position);
    void scrollBy(float distance) { scrollTo(position_ + distance); }
    // A pointer moved by `delta` reference pixels while dragging the list.
    void drag(glm::vec2 delta) { scrollBy(delta.y); }

    // Puts the content where the position says and shows only the items in view.
    void refresh();
    void lateUpdate() override;

private:
    void readWheelAndKeys();
    FadingGroup& clipOf(GameObject& item);

    Handle<UiRect> content_;
    float position_ = 0.0f;
    std::vector<Handle<FadingGroup>> clips_; // the groups this list hides its items with
};

} // namespace engine
