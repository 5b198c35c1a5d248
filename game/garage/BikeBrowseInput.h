#pragma once
// Browses the garage's bikes without the arrows: the Left and Right keys on a desktop, and on a
// phone a sideways swipe that begins on the strip under the bike (a drag on the floor still spins
// the view).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

class BikeBrowseInput : public engine::Component {
public:
    static constexpr float kSwipeDistance = 120.0f; // reference pixels, sideways

    engine::Handle<engine::Graphic> swipeArea;

    void update() override;

private:
    void Browse(bool isToggleLeft) const;
    void FollowSwipe();

    int fingerId_ = -1;
    glm::vec2 swipeStart_{0.0f};
};
