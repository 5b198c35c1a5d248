#include "engine/render/SunShadow.h"

#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

namespace {

constexpr std::uint64_t kSettleFrames = 60; // unchanged this long, a caster is at rest
constexpr float kBoxMargin = 1.0f / 3.0f;   // of the reach: how far the camera goes before the box follows
constexpr float kBoxLead = 0.75f;           // of the margin: the box is put that far ahead of a moving camera

// Clip space to the depth image's 0..1.
const glm::mat4 kClipToMap(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f,
                           1.0f);

} // namespace

SunShadow::SunShadow() {
    glGenVertexArrays(1, &copyVertexArray_);
    glGenBuffers(1, &copyBuffer_);
    glBindVertexArray(copyVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glGenSamplers(1, &copySampler_);
    glSamplerParameteri(copySampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glSamplerParameteri(copySampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(copySampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SunShadow::~SunShadow() {
    glDeleteSamplers(1, &copySampler_);
    glDeleteBuffers(1, &copyBuffer_);
    glDeleteVertexArrays(1, &copyVertexArray_);
}

bool SunShadow::boxHolds(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance,
                         float casterReach) const {
    return still_.size() == mapSize && distance == distance_ && casterReach == casterReach_ &&
           sunTravel == sunTravel_ && glm::distance(eye, center_) <= distance * kBoxMargin;
}

void SunShadow::placeBox(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance,
                         float casterReach) {
    still_.resize(mapSize);
    frame_.resize(mapSize);
    // Ahead of a camera on the move, which then crosses the whole middle before the box must follow.
    const glm::vec3 motion = eye - lastEye_;
    const float moved = glm::length(motion);
    center_ = moved > 0.0f ? eye + motion * (distance * kBoxMargin * kBoxLead / moved) : eye;
    sunTravel_ = sunTravel;
    distance_ = distance;
    casterReach_ = casterReach;
    sunViewProjection_ = ShadowMap::fit(eye, distance * (1.0f + kBoxMargin), sunTravel, still_.size(), casterReach);
    worldToMap_ = kClipToMap * sunViewProjection_;
}

SunShadow::Drawn SunShadow::update(const glm::vec3& eye, const glm::vec3& sunTravel, int mapSize, float distance,
                                   float casterReach, const std::vector<Caster>& casters, const GlProgram& depth,
                                   const GlProgram& depthCopy, InstancedMeshes& meshes) {
    ++frameCount_;
    bool redraw = !boxHolds(eye, sunTravel, mapSize, distance, casterReach);
    if (redraw) placeBox(eye, sunTravel, mapSize, distance, casterReach);
    lastEye_ = eye;

    // Follow every caster, so one that comes into a moved box is known to stand or move. One seen
    // for the first time is at rest if it has not moved by the next frame; one that moved must
    // stay put a while before it is.
    const Frustum box(sunViewProjection_);
    std::vector<std::pair<const Caster*, Track*>> inBox;
    std::size_t stillSeen = 0;
    for (const Caster& caster : casters) {
        const std::uint64_t meshId = caster.renderer->mesh->id();
        auto [entry, fresh] = tracks_.try_emplace(caster.renderer);
        Track& track = entry->second;
        if (fresh || track.meshId != meshId || track.model != *caster.model)
            track = {meshId, *caster.model, frameCount_ + (fresh ? 1 : kSettleFrames), 0, 0};
        track.seen = frameCount_;
        if (!box.intersects(*caster.bounds)) continue;
        if (track.drawnIn == generation_) ++stillSeen;
        else if (frameCount_ >= track.settlesAt) redraw = true; // at rest, and not in the still image yet
        inBox.emplace_back(&caster, &track);
    }
    if (stillSeen != stillCount_) redraw = true; // a caster of the still image moved or went
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frameCount_; });

    // Casters group by mesh alone: the depth pass has no use for materials or lights.
    static const Material kCasterMaterial;
    Drawn drawn;
    if (redraw) {
        ++generation_;
        stillCount_ = 0;
        stillList_.clear();
        for (auto& [caster, track] : inBox)
            if (frameCount_ >= track->settlesAt) {
                stillList_.add(caster->renderer->mesh, kCasterMaterial, *caster->model, 0, 0.0f);
                track->drawnIn = generation_;
                ++stillCount_;
            }
        stillList_.finish();
        draw(still_, stillList_, depth, meshes, drawn);
        drawn.stillRedrawn = true;
    }
    movingList_.clear();
    std::vector<glm::ivec4> movingTexels;
    for (const auto& [caster, track] : inBox)
        if (track->drawnIn != generation_) {
            movingList_.add(caster->renderer->mesh, kCasterMaterial, *caster->model, 0, 0.0f);
            movingTexels.push_back(texelsCovered(*caster->bounds));
        }
    movingList_.finish();
    drawnOver_ = movingList_.instanceCount() > 0;
    if (drawnOver_) {
        restoreFrame(depthCopy);
        draw(frame_, movingList_, depth, meshes, drawn);
        drawnOverTexels_ = std::move(movingTexels);
    }
    return drawn;
}

glm::ivec4 SunShadow::texelsCovered(const Bounds& bounds) const {
    glm::vec2 low(1.0f);
    glm::vec2 high(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                              (corner & 4) ? bounds.max.z : bounds.min.z);
        const glm::vec2 onMap(worldToMap_ * glm::vec4(point, 1.0f)); // an orthographic view: w stays 1
        low = glm::min(low, onMap);
        high = glm::max(high, onMap);
    }
    // A texel of margin on each side, for the rounding of the rasteriser.
    const float size = static_cast<float>(still_.size());
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(low * size)) - 1, 0, still_.size());
    const glm::ivec2 end = glm::clamp(glm::ivec2(glm::ceil(high * size)) + 1, 0, still_.size());
    return {first, glm::max(end - first, 0)};
}

void SunShadow::restoreFrame(const GlProgram& depthCopy) {
    const int size = still_.size();
    if (frameCopyOf_ != generation_) {
        drawnOverTexels_ = {{0, 0, size, size}};
        frameCopyOf_ = generation_;
    }
    // Two triangles a rectangle, in clip space.
    std::vector<glm::vec2> corners;
    const auto clip = [size](int x, int y) { return glm::vec2(x, y) * (2.0f / static_cast<float>(size)) - 1.0f; };
    for (const glm::ivec4& texels : drawnOverTexels_) {
        if (texels.z <= 0 || texels.w <= 0) continue;
        const glm::vec2 low = clip(texels.x, texels.y), high = clip(texels.x + texels.z, texels.y + texels.w);
        corners.insert(corners.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
    }
    if (corners.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer());
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    depthCopy.use();
    depthCopy.set("uDepth", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, still_.texture());
    glBindSampler(0, copySampler_);
    glBindVertexArray(copyVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDepthFunc(GL_LESS);
}

void SunShadow::draw(ShadowMap& target, const DrawList& list, const GlProgram& depth, InstancedMeshes& meshes,
                     Drawn& drawn) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.size(), target.size());
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    if (&target == &still_) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // thin walls and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth.use();
    depth.set("uLightViewProjection", sunViewProjection_);
    meshes.upload(list.matrices());
    for (const DrawList::Batch& batch : list.batches()) meshes.draw(batch.mesh, batch.first, batch.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawn.batches += list.batches().size();
    drawn.casters += list.instanceCount();
}

} // namespace engine
