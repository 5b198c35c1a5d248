#pragma once
// A start marker in the world. Riding into the marker of a course type offers its task on the ride
// interface and riding out withdraws the offer; the marker of a spot type offers nothing (the jump
// or camera it carries settles itself).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/quests/IconRotation.h"
#include "game/save/QuestType.h"

#include <cstdint>

class Quest : public engine::Component {
public:
    QuestType type = QuestType::TimeTrial;
    std::int32_t questIndex = 0;
    engine::Handle<IconRotation> _icon; // the label made with the marker

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void SetupQuestLable(IconRotation& icon) const;
};
