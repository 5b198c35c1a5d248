/*
 * Combines the fading groups on an object and all its ancestors by walking up the parents at each
 * query, so a group that is changed, moved or disabled counts at the next one.
 */
#include "engine/ui/FadingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

namespace {
// The walk starts at the object itself, and several groups on one object all count.
template <class Visit> void forEachGroupAbove(const GameObject& object, Visit visit) {
    for (const Transform* node = &object.transform(); node; node = node->parent())
        for (const FadingGroup* group : node->gameObject().getComponents<FadingGroup>())
            if (group->enabled()) visit(*group);
}
} // namespace

// Held to 0..1, so the product of nested groups stays in that range too.
void FadingGroup::setAlpha(float alpha) { alpha_ = math::clamp01(alpha); }

float FadingGroup::alphaAt(const GameObject& object) {
    float alpha = 1.0f;
    forEachGroupAbove(object, [&alpha](const FadingGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool FadingGroup::interactableAt(const GameObject& object) {
    bool allowed = true;
    forEachGroupAbove(object, [&allowed](const FadingGroup& group) { allowed = allowed && group.interactable(); });
    return allowed;
}

bool FadingGroup::blocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    forEachGroupAbove(object, [&blocks](const FadingGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

} // namespace engine
