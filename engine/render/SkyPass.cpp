/*
 * Draws the sky as a single triangle after setting the depth, blend and cull state it needs. Depth
 * comparison and depth writing are put back at the end, while blending and culling stay off for
 * whatever is drawn next.
 */
#include "engine/render/SkyPass.h"

#include "engine/render/FrameView.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine {

SkyPass::SkyPass(bool gles) : program_(shaders::kSkyVertex, shaders::kSkyFragment, gles) {
    // Stays without attributes; a core profile still needs a vertex array bound to draw.
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::draw(const FrameView& view) const {
    // Only where nothing was drawn: the sky lies at the far depth the view was cleared to.
    glEnable(GL_DEPTH_TEST);
    // GL_LESS would reject the sky, whose depth equals the cleared one.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uInverseViewProjection", glm::inverse(view.viewProjection));
    program_.set("uSkyTop", rgb(view.settings->skyTop));
    program_.set("uSkyHorizon", rgb(view.settings->skyHorizon));
    program_.set("uSkyGround", rgb(view.settings->skyGround));
    program_.set("uSunDirection", view.sunDirection);
    program_.set("uSunColor", view.sunColor);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    // glClear obeys this mask too, so leaving it off would block the next depth clear.
    glDepthMask(GL_TRUE);
}

} // namespace engine
