/*
 * Keeps the fill amount within 0..1, whatever the caller passes.
 */
#include "engine/ui/Image.h"

#include "engine/core/MathUtil.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }

} // namespace engine
