#pragma once
// A button of the garage's level list: starts its challenge level directly in the world.
#include "engine/core/Component.h"
#include "game/save/QuestType.h"

#include <cstdint>

class GarageLevelButton : public engine::Component {
public:
    std::int32_t levelIndex = 0;
    QuestType questType = QuestType::TimeTrial;

    void SetLevelIndex();
};
