#pragma once
// Poses an articulated figure every frame, after the updates: its state machine picks a state
// from named parameters (floats and bools) and cross-fades the states' poses into the bones'
// local rotations and positions. Then inverse kinematics: each goal starts where the pose put its
// hand or foot, a listener may move it, and each limb reaches for its goal as far as the goal's
// position and rotation weights say.
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Component.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    void setSkeleton(Skeleton skeleton);
    const Skeleton& skeleton() const { return skeleton_; }
    // Starts the figure in the controller's first state.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setFloat(const std::string& name, float value) { parameters_.setFloat(name, value); }
    float getFloat(std::string_view name) const { return parameters_.getFloat(name); }
    void setBool(const std::string& name, bool value) { parameters_.setBool(name, value); }
    bool getBool(std::string_view name) const { return parameters_.getBool(name); }

    // Called in the inverse-kinematics pass: the place to set the goals below.
    void setIKListener(std::function<void()> listener) { ikListener_ = std::move(listener); }
    void setIKPositionWeight(AvatarIKGoal goal, float weight) { goal_(goal).positionWeight = weight; }
    void setIKRotationWeight(AvatarIKGoal goal, float weight) { goal_(goal).rotationWeight = weight; }
    void setIKPosition(AvatarIKGoal goal, const glm::vec3& position) { goal_(goal).position = position; }
    void setIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { goal_(goal).rotation = rotation; }
    float ikPositionWeight(AvatarIKGoal goal) const { return goals_[index(goal)].positionWeight; }
    float ikRotationWeight(AvatarIKGoal goal) const { return goals_[index(goal)].rotationWeight; }
    const glm::vec3& ikPosition(AvatarIKGoal goal) const { return goals_[index(goal)].position; }
    const glm::quat& ikRotation(AvatarIKGoal goal) const { return goals_[index(goal)].rotation; }

    // Where the cross-fade stands: the state it heads for, and how much each state and each pose
    // counted in the last pose (0 for unknown names).
    std::string_view currentState() const;
    float stateWeight(std::string_view state) const;
    float poseWeight(std::string_view pose) const;

    void lateUpdate() override;

private:
    struct Goal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 animatedPosition{0.0f}; // where the pose put the limb's end this frame
    };
    // A pose spelled out for every bone of the skeleton, rest values filling the gaps.
    struct BonePose {
        std::vector<glm::quat> rotations;
        std::vector<glm::vec3> positions;
    };
    static std::size_t index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
    Goal& goal_(AvatarIKGoal goal) { return goals_[index(goal)]; }

    void resolvePoses();
    void advanceStates(float dt);
    void weighPoses();
    void applyPose();
    void startGoals();
    void solveGoals();

    AnimatorParameters parameters_;
    Skeleton skeleton_;
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, BonePose, std::less<>> resolved_;
    std::size_t current_ = 0;
    std::vector<float> stateWeights_;
    float fadeDuration_ = 0.0f;
    std::vector<Motion::PoseWeight> poseWeights_;
    std::array<Goal, 4> goals_{};
    std::function<void()> ikListener_;
};

} // namespace engine
