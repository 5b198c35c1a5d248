/*
 * Derives the drawn opacity and the hit state from the graphic's own settings and the fading
 * groups on and above its object, afresh at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Graphic::setAlpha(float alpha) { color_.a = math::clamp01(alpha); }

UiRect* Graphic::rect() const { return getComponent<UiRect>(); }

float Graphic::drawnAlpha() const { return color_.a * FadingGroup::alphaAt(gameObject()); }

bool Graphic::receivesRaycasts() const {
    return raycastTarget_ && isActiveAndEnabled() && FadingGroup::blocksRaycastsAt(gameObject());
}

} // namespace engine
