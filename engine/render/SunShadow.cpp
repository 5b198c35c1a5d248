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
                                   InstancedMeshes& meshes) {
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
    for (const auto& [caster, track] : inBox)
        if (track->drawnIn != generation_)
            movingList_.add(caster->renderer->mesh, kCasterMaterial, *caster->model, 0, 0.0f);
    movingList_.finish();
    drawnOver_ = movingList_.instanceCount() > 0;
    if (drawnOver_) {
        frame_.copyFrom(still_);
        draw(frame_, movingList_, depth, meshes, drawn);
    }
    return drawn;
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
