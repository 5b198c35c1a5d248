/*
 * Builds a drift course under a single "DriftX" object and returns its component. build() lines up
 * the start and the checkpoints in authored order, and checkpoint() gives each one its arch,
 * trigger volume and DriftXWaypoint. bindInterface() then loads the layout, hangs its canvas under
 * the same root and fills the handles the course uses to show score, progress and messages.
 */
#include "game/quests/drift/DriftXBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/drift/DriftX.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kTubeRadius = 0.35f;
constexpr int kArchSegments = 40;
constexpr int kTubeSegments = 8;
constexpr float kTriggerDepth = 4.0f;
constexpr float kTriggerBelow = 1.0f; // ground a little lower than authored still passes the bike through
constexpr engine::Color kArchColour{1.0f, 0.35f, 0.85f, 1.0f};

std::shared_ptr<const engine::Mesh> archMesh() {
    // Stood upright across the way with its centre on the ground: an arch over the road, its
    // lower half under it.
    const glm::mat4 standing = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
    // Built on the first call and shared by the arches after it, which all have the same radius.
    // The vertices stay white because the colour comes from each arch's material.
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .torus(DriftXBuilder::kArchRadius, kTubeRadius, kArchSegments, kTubeSegments, engine::Color::white(),
                   standing)
            .build();
    return mesh;
}

DriftXWaypoint& checkpoint(engine::Scene& scene, engine::Transform& course, const QuestPlace& place,
                           std::size_t index) {
    engine::GameObject& object =
        CourseCheckpoint::Place(scene, "DriftXWaypoint " + std::to_string(index), course, place);
    auto& volume = object.addComponent<engine::BoxCollider>();
    // The width spans the arch, 2 * 7 = 14. The height is 7 + 1 = 8, and the centre at 0.5 * (7 -
    // 1) = 3 makes the volume run from -1 to 7, so size and centre must change together.
    volume.setSize({2.0f * DriftXBuilder::kArchRadius, DriftXBuilder::kArchRadius + kTriggerBelow, kTriggerDepth});
    volume.setCenter({0.0f, 0.5f * (DriftXBuilder::kArchRadius - kTriggerBelow), 0.0f});
    volume.setIsTrigger(true);
    auto look = std::make_shared<engine::Material>();
    look->emission = kArchColour;
    object.addComponent<engine::MeshRenderer>(archMesh(), look).castShadows = false;
    return object.addComponent<DriftXWaypoint>();
}

engine::FadingGroup& fadingGroup(const engine::UiLayout& layout, const std::string& name, float alpha) {
    auto& group = layout.object(name).addComponent<engine::FadingGroup>();
    group.setAlpha(alpha);
    return group;
}

engine::Text& popUp(const engine::UiLayout& layout, const std::string& name) {
    auto& text = layout.get<engine::Text>(name);
    text.setAlpha(0.0f); // out of sight until its moment
    return text;
}

void bindInterface(engine::Scene& scene, engine::GameObject& root, DriftX& course) {
    // The button's action holds a handle, not the reference, and tests it first, so a press does
    // nothing once the course is gone.
    engine::Handle<DriftX> handle(course);
    engine::UiOperations operations;
    operations.add("GetDriftDouble", [handle] {
        if (handle) handle->GetDriftDouble();
    });
    const engine::UiLayout layout = engine::LayoutBuilder::build(scene, DriftXBuilder::kLayout, operations);
    layout.canvas().transform().setParent(&root.transform(), false); // it goes with the course
    course.wrongWayText = fadingGroup(layout, "wrongWayText", 0.0f);
    // At alpha 0 the warning is unseen but still lies over the screen, so it must not catch
    // touches meant for what is behind it.
    course.wrongWayText->setBlocksRaycasts(false);
    // Opaque from the start, unlike the warning and the pop-ups.
    course.buyButton = fadingGroup(layout, "GetDriftDouble", 1.0f);
    course.buyText = popUp(layout, "buyText");
    course.addPointsText = popUp(layout, "addPointsText");
    course.scoreSlider = layout.get<engine::Slider>("scoreSlider");
    course.currentScoreText = layout.get<engine::Text>("currentScoreText");
    course.maxScoreText = layout.get<engine::Text>("maxScoreText");
    course.procentScoreText = layout.get<engine::Text>("procentScoreText");
    course.currentCheckpoint = layout.get<engine::Text>("currentCheckpoint");
    course.totalCheckpoint = layout.get<engine::Text>("totalCheckpoint");
}

} // namespace

DriftX& DriftXBuilder::build(engine::Scene& scene, const DriftXTask& task) {
    engine::GameObject& root = scene.createObject("DriftX");
    auto& course = root.addComponent<DriftX>();
    course.maxPoints = task.maxPoints;
    course.dynamicWaypointsShow = true;
    // The start goes in front, so a task with 3 checkpoints gives 4 entries: 0 is the start and 1
    // to 3 are the checkpoints.
    std::vector<QuestPlace> places{task.task.beginWaypoint};
    places.insert(places.end(), task.task.checkpoints.begin(), task.task.checkpoints.end());
    // A bare transform for the start, separate from entry 0 of the list, which stands at the same
    // place with an arch and a trigger of its own.
    course.beginWaypoint =
        CourseCheckpoint::Place(scene, "beginWaypoint", root.transform(), places.front()).transform();
    for (std::size_t i = 0; i < places.size(); ++i) {
        DriftXWaypoint& reach = checkpoint(scene, root.transform(), places[i], i);
        // Entry 0 is the start: the bike is placed in it, so it counts as reached from the outset
        // and the last checkpoint settles the run (the guidance never shows it to be ridden through).
        reach.completed = i == 0;
        // Just the first real checkpoint is active at the outset; the start's own arch stays
        // hidden.
        reach.gameObject().setActive(i == 1);
        course.waypointList.emplace_back(reach);
    }
    bindInterface(scene, root, course);
    return course;
}
