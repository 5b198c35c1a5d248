#pragma once
// Fills the garage's level list with the career series: TimeTrial, Parcour, StreetX and DriftX of
// task 0, then of task 1, and so on, one copy of the level-button template each, named after the
// operation it calls ("SetLevelIndex:DriftX:2") and labelled with its challenge and number.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/save/QuestType.h"

#include <array>
#include <cstdint>

struct QuestCatalogue;

class InstatiateBtn : public engine::Component {
public:
    static constexpr std::array<QuestType, 4> kCareerOrder{QuestType::TimeTrial, QuestType::Parcour, QuestType::StreetX,
                                                           QuestType::DriftX};

    engine::Template prefBtn;
    engine::Handle<engine::Transform> list; // where the buttons go
    std::int32_t tasksPerType = 0;

    void awake() override;

    // The tasks every level of every career type has, so each button of the series names a task
    // at whatever level the player has reached.
    static std::int32_t CareerTasks(const QuestCatalogue& catalogue);
};
