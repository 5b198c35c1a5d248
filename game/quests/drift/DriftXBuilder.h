#pragma once
// Makes the course of a drift task: its start, an arch over the ground for each checkpoint (only
// the next one to reach stands in the world) and the run's own interface from ui/driftx.json.
#include "engine/core/Scene.h"
#include "game/quests/DriftXQuestData.h"

class DriftX;

class DriftXBuilder {
public:
    static constexpr float kArchRadius = 7.0f; // as wide as a street: a bike crosses it sideways
    static constexpr const char* kLayout = "ui/driftx.json";

    static DriftX& build(engine::Scene& scene, const DriftXTask& task);
};
