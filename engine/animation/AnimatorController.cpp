/*
 * Answers which transition, if any, an animator should take now. It holds no playing state: the
 * caller passes in its current state and parameters, so one controller can serve several
 * animators.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

// Both comparisons are strict, so a value equal to the threshold satisfies neither Greater nor
// Less.
bool AnimatorController::Condition::holds(const AnimatorParameters& parameters) const {
    switch (mode) {
    case Mode::Greater: return parameters.getFloat(parameter) > threshold;
    case Mode::Less: return parameters.getFloat(parameter) < threshold;
    case Mode::If: return parameters.getBool(parameter);
    case Mode::IfNot: return !parameters.getBool(parameter);
    }
    return false;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorController::Transition* AnimatorController::transitionFrom(std::string_view state,
                                                                         const AnimatorParameters& parameters) const {
    // A transition into the current state is skipped even when it may start from any state, so it
    // can't retrigger itself. One without conditions is taken as soon as it is reached.
    for (const Transition& transition : transitions_) {
        if (transition.to == state || (!transition.from.empty() && transition.from != state)) continue;
        if (stateIndex(transition.to) < 0) continue;
        bool taken = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                 [&](const Condition& condition) { return condition.holds(parameters); });
        if (taken) return &transition;
    }
    return nullptr;
}

} // namespace engine
