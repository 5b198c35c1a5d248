/*
 * Records bones with their rest poses and resolves limb names to indices once, so later use needs
 * no name search.
 */
#include "engine/animation/Skeleton.h"

namespace engine {

// The rest pose is read at this moment, so place the transform before adding it.
std::size_t Skeleton::addBone(std::string name, Transform& transform) {
    bones_.push_back({std::move(name), transform, transform.localPosition(), transform.localRotation()});
    return bones_.size() - 1;
}

// If two bones share a name, the first one added is found.
std::optional<std::size_t> Skeleton::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return i;
    return std::nullopt;
}

Transform* Skeleton::find(std::string_view name) const {
    std::optional<std::size_t> index = indexOf(name);
    return index ? bones_[*index].transform.get() : nullptr;
}

void Skeleton::setLimb(AvatarIKGoal goal, std::string_view upper, std::string_view middle, std::string_view end,
                       const glm::vec3& bendHint) {
    auto& slot = limbs_[static_cast<std::size_t>(goal)];
    auto a = indexOf(upper), b = indexOf(middle), c = indexOf(end);
    // A failed lookup also clears a limb set earlier for this goal.
    if (a && b && c) slot = Limb{*a, *b, *c, bendHint};
    else slot.reset();
}

} // namespace engine
