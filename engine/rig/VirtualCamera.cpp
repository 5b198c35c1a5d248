/*
 * Orders cameras by priority, then by a counter that grows with each enabling or raise, and poses
 * them from their targets.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {

std::uint64_t VirtualCamera::nextPrecedence() {
    static std::uint64_t counter = 0;
    return ++counter;
}

void VirtualCamera::onEnable() {
    precedence_ = nextPrecedence();
    raises_.clear();
}

void VirtualCamera::setPriority(int priority) {
    if (priority > priority_) {
        raises_.push_back({priority_, precedence_});
        precedence_ = nextPrecedence();
    }
    // Raising from 10 to 15 records 10 with the old precedence. Lowering to 10 restores that
    // precedence, while lowering only to 12 keeps the record and the newer one.
    while (!raises_.empty() && raises_.back().from >= priority) {
        precedence_ = raises_.back().precedence;
        raises_.pop_back();
    }
    priority_ = priority;
}

bool VirtualCamera::outranks(const VirtualCamera& other) const {
    if (priority_ != other.priority_) return priority_ > other.priority_;
    return precedence_ > other.precedence_;
}

void VirtualCamera::updatePose() {
    if (const Transform* target = follow.get()) transform().setPosition(target->position() + followOffset);
    // Comes after the move, since the direction is measured from the new position; with no
    // direction the rotation is kept.
    if (const Transform* target = lookAt.get()) {
        const glm::vec3 direction = target->position() - transform().position();
        if (math::normalizedOrZero(direction) != glm::vec3(0.0f))
            transform().setRotation(math::lookRotation(direction));
    }
}

} // namespace engine
