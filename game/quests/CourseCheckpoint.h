#pragma once
// What the checkpoints of every course type share: standing at an authored place, counting only
// the ridden bike and only once (then going out of sight), and how the report shows them.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/quests/CourseStatus.h"
#include "game/quests/QuestPlace.h"

#include <string>

class CourseCheckpoint {
public:
    // An object of the course standing at `place`, facing its way.
    static engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Transform& course,
                                     const QuestPlace& place);
    // True when `other` is the ridden bike reaching a checkpoint not yet `completed`; the
    // checkpoint is then marked and its meshes hidden.
    static bool Reached(engine::Component& checkpoint, engine::Collider& other, bool& completed);
    static CourseStatus::Checkpoint Status(const engine::Component& checkpoint, bool completed);
};
