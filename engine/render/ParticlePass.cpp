/*
 * Gathers the particles of all given emitters into one list, sorts it by distance from the camera
 * and draws it with a single instanced call. Sorting across emitters matters because blended quads
 * that overlap come out right only from back to front. Construction, drawing and destruction need
 * the GL context current.
 */
#include "engine/render/ParticlePass.h"

#include "engine/render/BufferOffset.h"
#include "engine/render/FrameView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

ParticlePass::ParticlePass(bool gles) : program_(shaders::kParticleVertex, shaders::kParticleFragment, gles) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // Advances once per instance, so the four vertices of a quad share one centre and size.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), bufferOffset(sizeof(glm::vec4)));
    glVertexAttribDivisor(1, 1);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

std::size_t ParticlePass::draw(const FrameView& view, const std::vector<const ParticleEmitter*>& emitters) {
    sorted_.clear();
    for (const ParticleEmitter* emitter : emitters) {
        for (const ParticleEmitter::Particle& p : emitter->particles()) {
            const Color c = emitter->colorOf(p);
            const glm::vec3 offset = p.position - view.position;
            // The squared distance sorts the same as the distance and saves a root.
            sorted_.push_back(
                {glm::dot(offset, offset), {glm::vec4(p.position, emitter->sizeOf(p)), {c.r, c.g, c.b, c.a}}});
        }
    }
    if (sorted_.empty()) return 0;
    // Stable, so particles at equal distance keep their order and do not flicker between frames.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    instances_.clear();
    for (const auto& entry : sorted_) instances_.push_back(entry.second);

    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer solid things but do not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    program_.set("uCameraRight", view.right);
    program_.set("uCameraUp", view.up);
    view.applyFog(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return instances_.size();
}

} // namespace engine
