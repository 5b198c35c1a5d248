#pragma once
// Makes the course of a parkour task from its content: its start, a glowing ring for each
// checkpoint, the blocks, ramps and moving platforms it crosses, and its own interface (the
// counter, the skip for gold, the respawn) from content/ui/parkour.json.
#include "engine/core/Scene.h"
#include "game/quests/ParcourQuestData.h"

class Parcour;

class ParcourBuilder {
public:
    static constexpr float kRingRadius = 2.6f;
    static constexpr glm::vec3 kCheckpointVolume{6.0f, 5.0f, 2.5f};

    static Parcour& build(engine::Scene& scene, const ParcourTask& task);
};
