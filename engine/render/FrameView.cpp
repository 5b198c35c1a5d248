#include "engine/render/FrameView.h"

#include "engine/render/GlProgram.h"

namespace engine {

glm::vec3 rgb(const Color& color) { return {color.r, color.g, color.b}; }

void FrameView::applyFog(const GlProgram& program) const {
    program.set("uCameraPosition", position);
    program.set("uFogColor", rgb(settings->fogColor));
    program.set("uFogRange", settings->fog ? glm::vec2(settings->fogStart, settings->fogEnd) : glm::vec2(0.0f));
}

} // namespace engine
