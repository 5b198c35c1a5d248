#pragma once
// Makes the course of a street-run task: its start, a point box for each authored box (a glowing
// crate labelled with its points, a red spiked one for a penalty) and the run's interface from
// content/ui/streetx.json (clock, points bar, extra-time offer), which goes with the course.
#include "engine/core/Scene.h"
#include "game/quests/StreetXQuestData.h"

class StreetX;

class StreetXBuilder {
public:
    static constexpr float kTriggerWidth = 4.0f; // across the lane: a bike passing close takes the box
    static constexpr float kTriggerHeight = 3.0f;
    static constexpr float kBoxSize = 1.8f;
    static constexpr float kBoxLift = 0.6f; // from the ground to the crate's bottom
    static constexpr float kLabelHeight = 3.4f;
    static constexpr const char* kLayout = "ui/streetx.json";

    static StreetX& build(engine::Scene& scene, const StreetXTask& task);

private:
    static void addBox(engine::Scene& scene, StreetX& course, const StreetXCourse::Box& box);
    static void addInterface(engine::Scene& scene, StreetX& course);
};
