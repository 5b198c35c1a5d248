/*
 * Builds a street run as one object tree, so destroying the root takes its boxes, labels and
 * interface along. build gives the StreetX component the task's target and time, then adds the
 * boxes and the interface; StreetX::start reads these fields, so they must be in place before it
 * runs. A box and its course hold handles to each other: the course counts its paying boxes, and a
 * touched box pays its course. The meshes are made once and shared, while each box has a material
 * of its own.
 */
#include "game/quests/street/StreetXBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/quests/street/StreetX.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr engine::Color kPayingColour{1.0f, 0.8f, 0.15f, 1.0f};
constexpr engine::Color kPenaltyColour{0.9f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kPayingGlow{0.4f, 0.3f, 0.05f, 1.0f}; // lit enough to be seen down a shaded street
constexpr engine::Color kPenaltyGlow{0.35f, 0.03f, 0.03f, 1.0f};
constexpr engine::Color kBandColour{0.35f, 0.2f, 0.05f, 1.0f};
constexpr float kBandWidth = 0.18f;
constexpr float kLabelSize = 2.2f;
constexpr float kBoxYaw = 45.0f; // the crate turned to the street, so a rider sees two faces

// Only the look is turned: the volume stays square to the streets, so it reaches as far to
// either side of a lane as its width says.
glm::mat4 lifted(float height) {
    // The crate turns about its own vertical axis and is raised along that same axis, so it stays
    // centred over its object.
    return glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, height, 0.0f}), glm::radians(kBoxYaw),
                       {0.0f, 1.0f, 0.0f});
}

// A crate with dark bands round it, so its edges read against the road.
std::shared_ptr<const engine::Mesh> payingMesh() {
    // The centre lies at 0.6 + 0.5 * 1.8 = 1.5, so the crate fills the heights from 0.6 to 2.4,
    // below the label at 3.4.
    const float s = StreetXBuilder::kBoxSize, centre = StreetXBuilder::kBoxLift + 0.5f * s;
    // Built on the first call and shared by later ones, which works because its sizes are
    // constants. The bands measure 1.84 against the crate's 1.8, so they stand 0.02 out from its
    // faces; surfaces in the same plane would flicker.
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .box({s, s, s}, engine::Color::white(), lifted(centre))
            .box({s + 0.04f, kBandWidth, s + 0.04f}, kBandColour, lifted(centre))
            .box({kBandWidth, s + 0.04f, s + 0.04f}, kBandColour, lifted(centre))
            .build();
    return mesh;
}

// A smaller core with spikes along every axis: a box to keep away from.
std::shared_ptr<const engine::Mesh> penaltyMesh() {
    const float s = StreetXBuilder::kBoxSize, centre = StreetXBuilder::kBoxLift + 0.5f * s;
    // With a size of 1.8 the core is 1.26 wide and the spikes 2.7 long, so each tip stands 0.72
    // out of the core. The upright spike runs from 0.15 to 2.85, clear of the ground.
    const float core = 0.7f * s, spike = 1.5f * s, thin = 0.22f * s;
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .box({core, core, core}, engine::Color::white(), lifted(centre))
            .box({spike, thin, thin}, engine::Color::white(), lifted(centre))
            .box({thin, spike, thin}, engine::Color::white(), lifted(centre))
            .box({thin, thin, spike}, engine::Color::white(), lifted(centre))
            .build();
    return mesh;
}

// to_string writes a minus itself, so just the plus is added: 50 gives "+50", -20 gives "-20" and
// 0 gives "0".
std::string pointsLabel(std::int32_t points) { return (points > 0 ? "+" : "") + std::to_string(points); }

engine::GameObject& standing(engine::Scene& scene, const std::string& name, engine::Transform& course,
                             const QuestPlace& place) {
    engine::GameObject& object = scene.createObject(name, &course);
    object.transform().setPositionAndRotation(place.position, engine::math::euler(0.0f, place.yaw, 0.0f));
    return object;
}

} // namespace

StreetX& StreetXBuilder::build(engine::Scene& scene, const StreetXTask& task) {
    auto& course = scene.createObject("StreetX").addComponent<StreetX>();
    course.startPosition = standing(scene, "startPosition", course.transform(), task.task.startPosition).transform();
    course.maxPoints = task.maxPoints;
    course.maxTime = task.maxTime;
    for (const StreetXCourse::Box& box : task.task.boxes) addBox(scene, course, box);
    addInterface(scene, course);
    return course;
}

void StreetXBuilder::addBox(engine::Scene& scene, StreetX& course, const StreetXCourse::Box& box) {
    // The number is the count of boxes added before this one, so it equals the box's index in
    // pointBoxes.
    const std::string name = "PointBox " + std::to_string(course.pointBoxes.size());
    engine::GameObject& object = standing(scene, name, course.transform(), {box.position, 0.0f});
    auto& volume = object.addComponent<engine::BoxCollider>();
    // The volume reaches 2 to either side, further than the turned crate's corners at about 1.27.
    // Its centre at half the height puts its bottom on the ground.
    volume.setSize({kTriggerWidth, kTriggerHeight, kTriggerWidth});
    volume.setCenter({0.0f, 0.5f * kTriggerHeight, 0.0f});
    volume.setIsTrigger(true);

    // A box of 0 points takes the penalty look, in step with StreetX::start, which counts a box as
    // paying from 1 point up.
    const bool paying = box.points > 0;
    const engine::Color colour = paying ? kPayingColour : kPenaltyColour;
    auto look = std::make_shared<engine::Material>();
    look->color = colour;
    look->emission = paying ? kPayingGlow : kPenaltyGlow;
    object.addComponent<engine::MeshRenderer>(paying ? payingMesh() : penaltyMesh(), look).castShadows = false;

    engine::GameObject& label = scene.createObject("pointLabel", &object.transform());
    label.transform().setLocalPosition({0.0f, kLabelHeight, 0.0f});
    auto& text = label.addComponent<engine::WorldText>();
    text.text = pointsLabel(box.points);
    text.size = kLabelSize;
    text.color = colour;
    text.bold = true;

    auto& pointBox = object.addComponent<PointBox>();
    pointBox.pointCount = box.points;
    pointBox._course = course;
    // StreetX::start counts the paying boxes through this list: a box left out could still pay,
    // but would not keep the course open.
    course.pointBoxes.emplace_back(pointBox);
}

void StreetXBuilder::addInterface(engine::Scene& scene, StreetX& course) {
    // The button's operation holds a handle, not a reference, so a press after the course is
    // destroyed does nothing.
    engine::Handle<StreetX> handle(course);
    engine::UiOperations operations;
    operations.add("GetTireForGold", [handle] {
        if (handle) handle->GetTireForGold();
    });
    const engine::UiLayout hud = engine::LayoutBuilder::build(scene, kLayout, operations);
    hud.canvas().transform().setParent(&course.transform(), false); // it goes when the course goes
    course.pointSlider = hud.get<engine::Slider>("pointSlider");
    course.timerText = hud.get<engine::Text>("timerText");
    course.scoreText = hud.get<engine::Text>("scoreText");
    course.maxScoreText = hud.get<engine::Text>("maxScoreText");
    course.procentScoreText = hud.get<engine::Text>("procentScoreText");
    course.button = hud.object("GetTireForGold").addComponent<engine::FadingGroup>();
    course.buyText = hud.get<engine::Text>("buyText");
}
