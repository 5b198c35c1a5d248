#pragma once
// A gold coin spinning over the road: the ridden bike that rides through it earns one gold, once.
// It then hides its coin, shows its burst and its "+1" label, fades the label out and goes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/WorldText.h"

#include <cstdint>

class GetGold : public engine::Component {
public:
    static constexpr std::int32_t kGold = 1;
    static constexpr float kSpinSpeed = 120.0f; // degrees a second
    static constexpr float kLabelFadeIn = 1.0f; // seconds
    static constexpr float kShownBeforeOff = 1.0f;
    static constexpr float kLabelFadeOut = 2.0f; // cut short when the pickup goes
    static constexpr float kLastWait = 0.5f;

    engine::Handle<engine::GameObject> coin;       // the spinning look, hidden once paid
    engine::Handle<engine::GameObject> goldReward; // the burst shown on pickup
    engine::Handle<engine::WorldText> goldText;
    std::int32_t index = 0; // its place in the world's list, for the report

    bool collected() const { return collected_; }

    void update() override; // spins the coin
    void onTriggerEnter(engine::Collider& other) override;
    engine::Routine TurnOff();

private:
    void fadeLabel(float alpha, float duration);

    bool collected_ = false;
};
