#pragma once
// Opacity and input switches for a whole subtree (a pop-up, a panel, the countdown digits). Nested
// groups combine: their alphas multiply, and every group above a widget must allow interaction
// (or hits) for the widget to get it. Disabled groups take no part.
#include "engine/core/Component.h"

namespace engine {

class FadingGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // This group combined with the groups above it.
    float effectiveAlpha() const { return alphaAt(gameObject()); }
    bool effectiveInteractable() const { return interactableAt(gameObject()); }
    bool effectiveBlocksRaycasts() const { return blocksRaycastsAt(gameObject()); }

    // What the groups on an object and its ancestors allow there (1 and true with no group).
    static float alphaAt(const GameObject& object);
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
