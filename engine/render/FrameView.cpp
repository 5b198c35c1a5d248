/*
 * Hands a view's fog and camera position to a shader, which must already be in use because the
 * setters write to the current program.
 */
#include "engine/render/FrameView.h"

#include "engine/render/GlProgram.h"

namespace engine {

glm::vec3 rgb(const Color& color) { return {color.r, color.g, color.b}; }

void FrameView::applyFog(const GlProgram& program) const {
    program.set("uCameraPosition", position);
    program.set("uFogColor", rgb(settings->fogColor));
    program.set("uFogRange", fogRange());
}

glm::vec2 FrameView::fogRange() const {
    if (!settings->fog || !fog) return glm::vec2(0.0f);
    const glm::vec2 range(settings->fogStart, settings->fogEnd);
    if (drawDistance <= 0.0f || range.y <= drawDistance) return range;
    // Fog from 100 to 400 with a draw distance of 200 is scaled by 0.5, to 50 and 200.
    return range * (drawDistance / range.y);
}

} // namespace engine
