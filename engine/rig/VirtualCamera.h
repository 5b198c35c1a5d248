#pragma once
// A view the camera brain can put the real camera in: a priority (the highest live one is shown),
// a field of view and its own pose, which can be carried along by a follow target (keeping
// `followOffset` from it, in world axes) and turned to face a look-at target.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class VirtualCamera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    Handle<Transform> follow;
    glm::vec3 followOffset{0.0f};
    Handle<Transform> lookAt;

    int priority() const { return priority_; }
    // Raising wins ties with the cameras of the same priority; lowering undoes the raises it takes
    // back, so raising by 5 and lowering by 5 hands the view back exactly as it was.
    void setPriority(int priority);

    // Among live cameras of equal priority the one with the latest precedence is shown.
    std::uint64_t precedence() const { return precedence_; }
    // Whether this camera is preferred over `other` (higher priority, then later precedence).
    bool outranks(const VirtualCamera& other) const;

    // Moves the transform to the follow target and turns it to the look-at target, where set.
    void updatePose();

    void onEnable() override;

private:
    struct Raise {
        int from;
        std::uint64_t precedence;
    };

    static std::uint64_t nextPrecedence();

    int priority_ = 10;
    std::uint64_t precedence_ = 0;
    std::vector<Raise> raises_;
};

} // namespace engine
