/*
 * Picks the enabled virtual camera that outranks the others, has it refresh its pose and copies
 * position, rotation and field of view to the real camera. When the pick changes, startBlend()
 * stores the present view, and the next updates move from there to the new camera's pose, which is
 * read afresh each time and so may itself be moving.
 */
#include "engine/rig/CameraBrain.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

namespace engine {

namespace {
float easeInOut(float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

VirtualCamera* CameraBrain::findLiveCamera() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : findObjectsOfType<VirtualCamera>())
        if (candidate->enabled() && (!best || candidate->outranks(*best))) best = candidate;
    return best;
}

void CameraBrain::startBlend(VirtualCamera& next, const Camera& camera) {
    // The first camera is shown at once; later changes blend from wherever the view is now, so a
    // change in the middle of a blend carries on smoothly.
    blending_ = shown_ && blendTime > 0.0f;
    shown_ = true;
    blendFrom_ = {transform().position(), transform().rotation(), camera.fieldOfView};
    blendElapsed_ = 0.0f;
    live_ = &next;
}

void CameraBrain::lateUpdate() {
    Camera* camera = getComponent<Camera>();
    VirtualCamera* next = findLiveCamera();
    // With no candidate the view stays as it is and live_ is kept, so the same camera coming back
    // does not start a blend.
    if (!camera || !next) return;
    if (next != live_.get()) startBlend(*next, *camera);

    next->updatePose();
    Shot shot{next->transform().position(), next->transform().rotation(), next->fieldOfView};
    if (blending_) {
        blendElapsed_ += Engine::current().time().deltaTime();
        // Once the time is up the weight is exactly 1, so the view lands on the live pose. With a
        // blend time of 0.5, an elapsed 0.125 gives 0.25, eased to about 0.16.
        blending_ = !reached(blendElapsed_, blendTime);
        const float eased = blending_ ? easeInOut(math::clamp01(blendElapsed_ / blendTime)) : 1.0f;
        shot = {math::lerp(blendFrom_.position, shot.position, eased),
                math::slerp(blendFrom_.rotation, shot.rotation, eased),
                math::lerp(blendFrom_.fieldOfView, shot.fieldOfView, eased)};
    }
    transform().setPositionAndRotation(shot.position, shot.rotation);
    camera->fieldOfView = shot.fieldOfView;
}

} // namespace engine
