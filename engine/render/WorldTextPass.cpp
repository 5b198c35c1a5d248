/*
 * Turns the labels handed to it into one list of world-space triangles on the CPU and draws them
 * with a single call. draw() empties the shared vertex list, append() adds six vertices per glyph
 * of each label the frustum touches, and the list is then uploaded and drawn. The constructor
 * records the vertex layout once, so it, draw() and the destructor need a current GL context.
 */
#include "engine/render/WorldTextPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/BufferOffset.h"
#include "engine/render/FontTexture.h"
#include "engine/render/FrameView.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldText.h"

#include <epoxy/gl.h>

namespace engine {

WorldTextPass::WorldTextPass(bool gles, const FontTexture& font)
    : program_(shaders::kWorldTextVertex, shaders::kWorldTextFragment, gles), font_(font) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers these pointers together with the buffer bound now. Slots 0, 1 and
    // 2 must agree with the vertex shader's inputs, and a change to TextVertex must be matched
    // here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), bufferOffset(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), bufferOffset(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex), bufferOffset(offsetof(TextVertex, color)));
}

WorldTextPass::~WorldTextPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void WorldTextPass::append(const FrameView& view, const Frustum& frustum, const WorldText& text) {
    const Transform& t = text.transform();
    // Only the vertical scale counts, so uneven scaling resizes the letters without stretching
    // them: size 0.5 under a y scale of 2 is laid out at 1 metre.
    const float size = text.size * t.lossyScale().y;
    const TextBlock block =
        TextLayout::layout(FontAtlas::shared(), text.text, size,
                           text.bold ? FontAtlas::Style::Bold : FontAtlas::Style::Regular, HorizontalAlign::Center);
    const glm::vec3 centre = t.position();
    // Half the block's diagonal is the radius of a sphere that holds the label whichever way it is
    // turned: 5 for a block of 8 by 6.
    if (!frustum.intersectsSphere(centre, 0.5f * glm::length(block.size))) return;
    // A turned label is read from the side its forward axis points to: its right is our left.
    const glm::vec3 right = text.faceCamera ? view.right : -t.right();
    const glm::vec3 up = text.faceCamera ? view.up : t.up();
    // Shifts the layout's top left corner so that the block's middle falls on the object. For a
    // block of 4 by 2 the origin is (-2, 1), and the opposite corner at (4, -2) lands on (2, -1).
    const glm::vec2 origin(-block.size.x * 0.5f, block.size.y * 0.5f);
    auto place = [&](const glm::vec2& p) { return centre + right * (origin.x + p.x) + up * (origin.y + p.y); };
    const glm::vec4 color(text.color.r, text.color.g, text.color.b, text.color.a);
    for (const PlacedGlyph& g : block.glyphs) {
        const TextVertex corners[4] = {{place(g.min), g.uvMin, color},
                                       {place({g.max.x, g.min.y}), {g.uvMax.x, g.uvMin.y}, color},
                                       {place(g.max), g.uvMax, color},
                                       {place({g.min.x, g.max.y}), {g.uvMin.x, g.uvMax.y}, color}};
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
    }
}

void WorldTextPass::draw(const FrameView& view, const Frustum& frustum, const std::vector<const WorldText*>& texts) {
    vertices_.clear();
    for (const WorldText* text : texts) append(view, frustum, *text);
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Labels are hidden by nearer things but write no depth themselves, so the clear parts of a
    // glyph's quad cannot hide what is drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 1, where
    // the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    program_.set("uAtlas", 0);
    view.applyFog(program_);
    font_.bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(TextVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Depth writes must come back on, as glClear leaves the depth buffer alone while they are
    // masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
