#pragma once
// A marker's floating label: four lines of world text (name, target, reward, level) on a part that
// turns to face the rider every half second while the rider is neither too close nor too far.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldText.h"

#include <string>

class IconRotation : public engine::Component {
public:
    static constexpr float kTurnPeriod = 0.5f; // seconds of game time between turns

    engine::Handle<engine::Transform> player;
    engine::Handle<engine::Transform> textLable;
    float maxDistanceToRotate = 100.0f;
    float minDistanceToRotate = 5.0f;
    engine::Handle<engine::WorldText> nameLable;
    engine::Handle<engine::WorldText> purposeLable;
    engine::Handle<engine::WorldText> rewardLable;
    engine::Handle<engine::WorldText> targetLVL;

    void start() override;
    void UpdateQuestData(const std::string& _questName, const std::string& _textPurpose, const std::string& _textReward,
                         const std::string& _targetLVL);
    void RotateIcon();
};
