/*
 * Lays out a time trial as a root object with a start marker and a list of gates, whose indices
 * TimeTrail uses as its progress. Gates share one mesh and differ in place and material. All but
 * the first checkpoint's gate begin inactive, and TimeTrail switches them on one by one as the run
 * goes on.
 */
#include "game/quests/timetrial/TimeTrailBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/timetrial/TimeTrail.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kPostSize = 0.5f;
constexpr float kBannerDepth = 0.4f;
constexpr float kBannerHeight = 1.0f;
constexpr float kTriggerDepth = 3.0f;
constexpr engine::Color kGateColour{0.2f, 0.75f, 1.0f, 1.0f};

std::shared_ptr<const engine::Mesh> gateMesh() {
    // The posts stand 7 to either side of the middle and 6 high. The banner's centre at 5.5 makes
    // it span 5 to 6, which leaves 5 free below it.
    const float side = 0.5f * TimeTrailBuilder::kGateWidth, h = TimeTrailBuilder::kGateHeight;
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .box({kPostSize, h, kPostSize}, engine::Color::white(),
                 glm::translate(glm::mat4(1.0f), {-side, 0.5f * h, 0.0f}))
            .box({kPostSize, h, kPostSize}, engine::Color::white(),
                 glm::translate(glm::mat4(1.0f), {side, 0.5f * h, 0.0f}))
            .box({2.0f * side, kBannerHeight, kBannerDepth}, engine::Color::white(),
                 glm::translate(glm::mat4(1.0f), {0.0f, h - 0.5f * kBannerHeight, 0.0f}))
            .build();
    return mesh;
}

TimeTrailWaypoint& gate(engine::Scene& scene, engine::Transform& course, const QuestPlace& place, std::size_t index) {
    engine::GameObject& object =
        CourseCheckpoint::Place(scene, "TimeTrailWaypoint " + std::to_string(index), course, place);
    auto& volume = object.addComponent<engine::BoxCollider>();
    // The volume is deeper than the posts and banner: it reaches 1.5 before and behind the gate,
    // so a pass counts slightly ahead of the banner.
    volume.setSize({TimeTrailBuilder::kGateWidth, TimeTrailBuilder::kGateHeight, kTriggerDepth});
    volume.setCenter({0.0f, 0.5f * TimeTrailBuilder::kGateHeight, 0.0f});
    volume.setIsTrigger(true);
    auto look = std::make_shared<engine::Material>();
    look->color = kGateColour;
    look->emission = kGateColour;
    object.addComponent<engine::MeshRenderer>(gateMesh(), look).castShadows = false;
    return object.addComponent<TimeTrailWaypoint>();
}

} // namespace

TimeTrail& TimeTrailBuilder::build(engine::Scene& scene, const TimerTask& task) {
    engine::GameObject& root = scene.createObject("TimeTrail");
    const QuestPlace& start = task.task.beginWaypoint;
    // The start marker is an object apart from gate 0 at the same place, so it remains active when
    // that gate is switched off.
    engine::GameObject& begin = CourseCheckpoint::Place(scene, "beginWaypoint", root.transform(), start);
    auto& course = root.addComponent<TimeTrail>();
    course.beginWaypoint = begin.transform();
    course.taskTime = task.taskTime;
    // Entry 0 is the start; the bike stands in it, so it stays out of the world.
    course.waypointList.emplace_back(gate(scene, root.transform(), start, 0));
    for (const QuestPlace& checkpoint : task.task.checkpoints)
        course.waypointList.emplace_back(gate(scene, root.transform(), checkpoint, course.waypointList.size()));
    // Index 1 is the first checkpoint, the gate TimeTrail expects while its index is 0. With no
    // checkpoints nothing is switched on.
    for (std::size_t i = 0; i < course.waypointList.size(); ++i) course.waypointList[i]->gameObject().setActive(i == 1);
    return course;
}
