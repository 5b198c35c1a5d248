#pragma once
// The state machine an animator runs, as data: the poses, the states with what each plays, and
// the transitions between them with the parameter conditions that take them. The first state
// added is where a figure starts.
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/Motion.h"
#include "engine/animation/Pose.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController {
public:
    struct Condition {
        enum class Mode { Greater, Less, If, IfNot };
        Mode mode;
        std::string parameter;
        float threshold = 0.0f; // for Greater and Less

        bool holds(const AnimatorParameters& parameters) const;
    };
    struct Transition {
        std::string from; // empty: from any other state
        std::string to;
        std::vector<Condition> conditions; // all must hold
        float duration = 0.2f;             // seconds the cross-fade takes
    };
    struct State {
        std::string name;
        Motion motion;
    };

    void addPose(const std::string& name, Pose pose) { poses_[name] = std::move(pose); }
    const std::map<std::string, Pose, std::less<>>& poses() const { return poses_; }
    void addState(std::string name, Motion motion) { states_.push_back({std::move(name), std::move(motion)}); }
    const std::vector<State>& states() const { return states_; }
    // -1 when there is no such state.
    int stateIndex(std::string_view name) const;
    void addTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

    // The first transition, in the order added, that leaves `state` for another with these
    // parameters; nullptr to stay.
    const Transition* transitionFrom(std::string_view state, const AnimatorParameters& parameters) const;

private:
    std::map<std::string, Pose, std::less<>> poses_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
};

} // namespace engine
