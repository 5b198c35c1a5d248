#pragma once
// Makes the start marker of a task: a lit column and a ring on the ground in the type's colour, seen
// down a street from afar, the trigger volume the bike rides into, and the floating label above.
#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "game/quests/QuestPlace.h"
#include "game/save/QuestType.h"

class Quest;

class QuestMarkerBuilder {
public:
    static constexpr float kColumnHeight = 40.0f;
    static constexpr float kLabelHeight = 6.0f; // the label's middle above the ground
    static constexpr float kTriggerWidth = 8.0f;

    // The type's colour, on its marker and its icon on the maps.
    static engine::Color colourOf(QuestType type);
    static Quest& build(engine::Scene& scene, QuestType type, const QuestPlace& place);
};
