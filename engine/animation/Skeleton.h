#pragma once
// The bones of an articulated figure by name, each with the local pose it rests in, and the
// limbs (root, middle joint, end) that inverse kinematics moves for each goal. Knows no figure in
// particular: the builder names the bones and the poses use those names.
#include "engine/animation/AvatarIKGoal.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton {
public:
    struct Bone {
        std::string name;
        Handle<Transform> transform;
        glm::vec3 restPosition;
        glm::quat restRotation;
    };
    struct Limb {
        std::size_t upper, middle, end;
        glm::vec3 bendHint; // where the middle joint points, in the frame of the upper bone's parent
    };

    // The bone's local pose now becomes its rest pose. Returns its index.
    std::size_t addBone(std::string name, Transform& transform);
    const std::vector<Bone>& bones() const { return bones_; }
    std::optional<std::size_t> indexOf(std::string_view name) const;
    Transform* find(std::string_view name) const;

    // Names bones added before; a name that is missing leaves the goal without a limb.
    void setLimb(AvatarIKGoal goal, std::string_view upper, std::string_view middle, std::string_view end,
                 const glm::vec3& bendHint);
    const std::optional<Limb>& limb(AvatarIKGoal goal) const { return limbs_[static_cast<std::size_t>(goal)]; }

private:
    std::vector<Bone> bones_;
    std::array<std::optional<Limb>, 4> limbs_{};
};

} // namespace engine
