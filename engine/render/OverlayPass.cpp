/*
 * Draws the triangles gathered by a Painter2D over the whole frame, blended on top of what is
 * there. The constructor compiles one program per kind of shape and records the vertex layout;
 * draw then uploads the painter's vertices, sets the same uniforms on each program and issues one
 * call per run of equal kind. Construction, drawing and destruction all need the GL context
 * current.
 */
#include "engine/render/OverlayPass.h"

#include "engine/render/BufferOffset.h"
#include "engine/render/FontTexture.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ReferenceViewport.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The define goes ahead of the shared fragment source, so each kind gets its own compiled variant.
GlProgram overlayProgram(Painter2D::Kind kind, bool gles) {
    const std::string define = "#define KIND " + std::to_string(static_cast<int>(kind)) + "\n";
    return GlProgram(shaders::kOverlayVertex, define + shaders::kOverlayFragment, gles);
}

} // namespace

// draw picks from programs_ by the number stored in the vertices, so the order here must match the
// values of Kind.
OverlayPass::OverlayPass(bool gles, const FontTexture& font)
    : programs_{overlayProgram(Painter2D::Kind::Flat, gles), overlayProgram(Painter2D::Kind::RoundedBox, gles),
                overlayProgram(Painter2D::Kind::Glyph, gles)},
      font_(font) {
    using V = Painter2D::Vertex;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Must be bound before the pointers below, since each records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, shape)));
}

OverlayPass::~OverlayPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void OverlayPass::draw(const Painter2D& painter, const glm::ivec2& frameSize) {
    if (painter.empty()) return;
    const glm::vec2 size(frameSize);
    // The matrices apply right to left: with scale 2 and offset (10, 0), the point (100, 50) lands
    // on window pixel (210, 100).
    const ReferenceViewport fit = ReferenceViewport::fit(size);
    // Reference pixels to window pixels to clip space; nothing is cut at the canvas's edge.
    const glm::mat4 projection = glm::ortho(0.0f, size.x, 0.0f, size.y) *
                                 glm::translate(glm::mat4(1.0f), glm::vec3(fit.offset, 0.0f)) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(fit.scale, fit.scale, 1.0f));
    glViewport(0, 0, frameSize.x, frameSize.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 over 0.5 leaves 0.75, where
    // the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GlProgram& program : programs_) {
        program.use();
        program.set("uProjection", projection);
        program.set("uAtlas", 0);
    }
    font_.bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto& vertices = painter.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Painter2D::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Triangles are never split: every vertex of one carries its kind.
    const auto kindAt = [&vertices](std::size_t i) {
        return static_cast<std::size_t>(std::lround(vertices[i].shape.w));
    };
    // Runs keep the painter's order, which alone decides what lies on top with the depth test off.
    // Six flat vertices, twelve glyph and three flat make three calls, not two.
    for (std::size_t first = 0; first < vertices.size();) {
        // Kinds are stored as floats, hence the rounding; a number past the last program is
        // clamped to it.
        const std::size_t kind = std::min(kindAt(first), kKinds - 1);
        std::size_t end = first;
        while (end < vertices.size() && std::min(kindAt(end), kKinds - 1) == kind) end += 3;
        end = std::min(end, vertices.size());
        programs_[kind].use();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        first = end;
    }
    // Depth test, culling and scissor stay off after this, so a later pass that relies on them has
    // to enable them.
    glDisable(GL_BLEND);
}

} // namespace engine
