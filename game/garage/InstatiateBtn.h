#pragma once
// Fills a level list: ten copies of the level-button template, numbered 0 to 9, under this object,
// all for the list's challenge type.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/save/QuestType.h"

class InstatiateBtn : public engine::Component {
public:
    static constexpr int kButtonCount = 10;

    engine::Template prefBtn;
    QuestType questType = QuestType::TimeTrial;

    void awake() override;
};
