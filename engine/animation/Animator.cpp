/*
 * Turns the controller's states into bone transforms once per frame, then lets limbs reach for
 * goals. Parameters choose a state, state weights become pose weights, and those blend the tables
 * that resolvePoses prepared in bone order. The steps share stateWeights_, poseWeights_ and
 * goals_, so their order in lateUpdate matters: each reads what the one before it left.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {

// Poses are resolved again here and in setController, so the two can be called in either order.
void Animator::setSkeleton(Skeleton skeleton) {
    skeleton_ = std::move(skeleton);
    resolvePoses();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = 0;
    stateWeights_.assign(controller_ ? controller_->states().size() : 0, 0.0f);
    if (!stateWeights_.empty()) stateWeights_[0] = 1.0f;
    resolvePoses();
}

// Entry b of each table belongs to bone b, which lets applyPose index without looking up names.
// Rotation and position fall back separately: a pose that only turns a bone keeps its rest
// position.
void Animator::resolvePoses() {
    resolved_.clear();
    if (!controller_) return;
    const auto& bones = skeleton_.bones();
    for (const auto& [name, pose] : controller_->poses()) {
        BonePose& full = resolved_[name];
        for (const Skeleton::Bone& bone : bones) {
            auto rotation = pose.rotations.find(bone.name);
            auto position = pose.positions.find(bone.name);
            full.rotations.push_back(rotation == pose.rotations.end() ? bone.restRotation : rotation->second);
            full.positions.push_back(position == pose.positions.end() ? bone.restPosition : position->second);
        }
    }
}

std::string_view Animator::currentState() const {
    if (!controller_ || controller_->states().empty()) return {};
    return controller_->states()[current_].name;
}

float Animator::stateWeight(std::string_view state) const {
    int found = controller_ ? controller_->stateIndex(state) : -1;
    return found < 0 ? 0.0f : stateWeights_[static_cast<std::size_t>(found)];
}

// A pose can be listed several times, by different states or blend branches, so its shares are
// summed.
float Animator::poseWeight(std::string_view pose) const {
    float total = 0.0f;
    for (const Motion::PoseWeight& entry : poseWeights_)
        if (*entry.pose == pose) total += entry.weight;
    return total;
}

// The listener must run between the two goal steps: startGoals overwrites goal positions and
// rotations, so anything set earlier is lost for limbs that have an end bone. Goal weights are not
// reset and last until changed.
void Animator::lateUpdate() {
    if (controller_ && !controller_->states().empty()) {
        advanceStates(Engine::current().time().deltaTime());
        weighPoses();
        applyPose();
    }
    startGoals();
    if (ikListener_) ikListener_();
    solveGoals();
}

// Takes at most one transition per frame. The index cast relies on transitionFrom skipping targets
// that don't exist.
void Animator::advanceStates(float dt) {
    const auto& states = controller_->states();
    if (const AnimatorController::Transition* transition =
            controller_->transitionFrom(states[current_].name, parameters_)) {
        current_ = static_cast<std::size_t>(controller_->stateIndex(transition->to));
        fadeDuration_ = transition->duration;
    }
    // A 0.2 second fade at dt 0.05 moves each weight by 0.25, so it takes four frames. A duration
    // of zero switches in one.
    float step = fadeDuration_ > 0.0f ? dt / fadeDuration_ : 1.0f;
    for (std::size_t i = 0; i < stateWeights_.size(); ++i)
        stateWeights_[i] = math::moveTowards(stateWeights_[i], i == current_ ? 1.0f : 0.0f, step);
}

void Animator::weighPoses() {
    poseWeights_.clear();
    const auto& states = controller_->states();
    for (std::size_t i = 0; i < states.size(); ++i) states[i].motion.weigh(parameters_, stateWeights_[i], poseWeights_);
    float total = 0.0f;
    for (const Motion::PoseWeight& entry : poseWeights_) total += entry.weight;
    // Fades cut short don't add up to 1: with weights 0.5, 0.5 and 0 heading for the third state,
    // a step of 0.25 leaves 0.25 each. Dividing by the total makes them a third each.
    if (total > 0.0f)
        for (Motion::PoseWeight& entry : poseWeights_) entry.weight /= total;
}

void Animator::applyPose() {
    const auto& bones = skeleton_.bones();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        Transform* bone = bones[b].transform.get();
        if (!bone) continue;
        // Quaternions summed on one side of the rest rotation, then normalised: close poses blend
        // as they would by slerp, and any number of them at once.
        glm::quat rotation(0, 0, 0, 0);
        glm::vec3 position(0.0f);
        float covered = 0.0f;
        for (const Motion::PoseWeight& entry : poseWeights_) {
            auto found = resolved_.find(*entry.pose);
            if (found == resolved_.end()) continue;
            glm::quat q = found->second.rotations[b];
            // q and -q are the same rotation, but summed with opposite signs they would cancel
            // out.
            if (glm::dot(q, bones[b].restRotation) < 0.0f) q = -q;
            rotation += q * entry.weight;
            position += found->second.positions[b] * entry.weight;
            covered += entry.weight;
        }
        // Whatever share names no known pose is the rest pose.
        float rest = std::max(1.0f - covered, 0.0f);
        rotation += bones[b].restRotation * rest;
        position += bones[b].restPosition * rest;
        bone->setLocalRotation(glm::normalize(rotation));
        bone->setLocalPosition(position);
    }
}

void Animator::startGoals() {
    for (std::size_t g = 0; g < goals_.size(); ++g) {
        const auto& limb = skeleton_.limb(static_cast<AvatarIKGoal>(g));
        Transform* end = limb ? skeleton_.bones()[limb->end].transform.get() : nullptr;
        if (!end) continue;
        goals_[g].animatedPosition = goals_[g].position = end->position();
        goals_[g].rotation = end->rotation();
    }
}

void Animator::solveGoals() {
    const auto& bones = skeleton_.bones();
    for (std::size_t g = 0; g < goals_.size(); ++g) {
        const auto& limb = skeleton_.limb(static_cast<AvatarIKGoal>(g));
        const Goal& goal = goals_[g];
        if (!limb || (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f)) continue;
        Transform* upper = bones[limb->upper].transform.get();
        Transform* middle = bones[limb->middle].transform.get();
        Transform* end = bones[limb->end].transform.get();
        if (!upper || !middle || !end) continue;
        if (goal.positionWeight > 0.0f) {
            // The weight slides the target from the animated spot to the goal: 0.5 reaches for the
            // point halfway.
            glm::vec3 target = math::lerp(goal.animatedPosition, goal.position, goal.positionWeight);
            // The hint is kept in the parent's frame, so it is turned into a world direction that
            // follows the body.
            glm::vec3 hint = upper->parent() ? upper->parent()->rotation() * limb->bendHint : limb->bendHint;
            TwoBoneIK::solve(*upper, *middle, *end, target, hint);
        }
        // Done after the solve, since turning the upper and middle bones also turns an end that
        // hangs from them.
        if (goal.rotationWeight > 0.0f)
            end->setRotation(math::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

} // namespace engine
