#pragma once
// A zone that turns gravity upward, with a push along the world's Z axis, for a few seconds after
// the ridden bike enters it. Gravity is one value for the whole world, so the zones agree on what
// to give back: the gravity from before any zone changed it, restored when the last one ends.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

class NoGravity : public engine::Component {
public:
    static constexpr glm::vec3 kLift{0.0f, 10.0f, 5.0f}; // the Z push goes to -Z with `direction`

    float disableGravityTime = 1.0f; // seconds
    glm::vec3 originalGravity{0.0f};
    bool direction = true;

    void onTriggerEnter(engine::Collider& other) override;
    void onDisable() override;
    engine::Routine DisableGravity();

    bool holding() const { return routine_ != 0; } // its changed gravity is in force

private:
    void Release();

    engine::RoutineId routine_ = 0;
};
