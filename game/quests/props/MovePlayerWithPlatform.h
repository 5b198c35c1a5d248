#pragma once
// A moving platform that takes the ridden bike along while the bike stands on it: the bike becomes
// the platform's child, and goes back under its own parent when its wheels leave the platform.
// The wheels are rays here, not colliders, so standing on it is read from their ground hits.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

class MovePlayerWithPlatform : public engine::Component {
public:
    engine::Handle<engine::Transform> originalParent; // must hold a transform for the platform to carry

    void fixedUpdate() override;
    void onDisable() override;

    bool carrying() const { return carried_.get() != nullptr; }

private:
    bool bikeStandsOnThis(const engine::Transform& bike) const;
    void PickUp(engine::Transform& bike);
    void LetGo();

    engine::Handle<engine::Transform> carried_;
};
