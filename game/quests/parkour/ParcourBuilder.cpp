/*
 * Turns an authored ParcourTask into a playable course under a "Parcour" object. build() places
 * the start, then the checkpoints, then the obstacles, and fills the Parcour component's lists as
 * it goes. obstacle() picks the components for each kind of piece, and those that move are also
 * registered in moveObjects, which Parcour::ResetAllMovingObjects() walks. addInterface() comes
 * last and ties the course to its own canvas and to the ride interface's skip button, so
 * UI_GamePlayScene must exist by then.
 */
#include "game/quests/parkour/ParcourBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/Tags.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/parkour/Parcour.h"
#include "game/quests/props/Conveyor.h"
#include "game/quests/props/MoveObjects.h"
#include "game/quests/props/MovePlayerWithPlatform.h"
#include "game/quests/props/NoGravity.h"
#include "game/ui/UI_GamePlayScene.h"
#include "game/world/GroundBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Kind = ParcourObstacle::Kind;

constexpr float kRingTube = 0.18f;
constexpr int kRingSegments = 32;
constexpr int kTubeSegments = 8;
constexpr engine::Color kRingColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr engine::Color kLiftColour{0.35f, 0.6f, 1.0f, 0.25f};

// The torus is turned upright first and then raised by 2.6 + 0.18 = 2.78, so its lowest point
// rests on the ground at 0 and its top is at 5.56. The mesh is built once and shared by the
// checkpoints.
std::shared_ptr<const engine::Mesh> ringMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .torus(ParcourBuilder::kRingRadius, kRingTube, kRingSegments, kTubeSegments, engine::Color::white(),
                   glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, ParcourBuilder::kRingRadius + kRingTube, 0.0f}),
                               glm::radians(90.0f), {1.0f, 0.0f, 0.0f}))
            .build();
    return mesh;
}

// The colour goes into the emission as well, so the marker is seen without light falling on it; it
// casts no shadow.
void glow(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh, engine::Color colour) {
    auto look = std::make_shared<engine::Material>();
    look->color = colour;
    look->emission = colour;
    object.addComponent<engine::MeshRenderer>(std::move(mesh), look).castShadows = false;
}

engine::BoxCollider& volume(engine::GameObject& object, const glm::vec3& size) {
    auto& box = object.addComponent<engine::BoxCollider>();
    box.setSize(size);
    // Raised by half its height, so the volume stands on the object's origin: a height of 5 covers
    // 0 to 5.
    box.setCenter({0.0f, 0.5f * size.y, 0.0f});
    box.setIsTrigger(true);
    return box;
}

ParcourWaypoint& checkpoint(engine::Scene& scene, engine::Transform& course, const QuestPlace& place,
                            std::size_t index) {
    engine::GameObject& object =
        CourseCheckpoint::Place(scene, "ParcourWaypoint " + std::to_string(index), course, place);
    volume(object, ParcourBuilder::kCheckpointVolume);
    glow(object, ringMesh(), kRingColour);
    return object.addComponent<ParcourWaypoint>();
}

// Pieces are authored by the middle of their foot but built about their centre. A block 2 high
// with its foot at y = 3 gets its centre at y = 4.
glm::vec3 middle(const ParcourObstacle& obstacle) {
    return obstacle.at + glm::vec3(0.0f, 0.5f * obstacle.size.y, 0.0f);
}

engine::GameObject& block(engine::Scene& scene, engine::Transform& course, const ParcourObstacle& obstacle,
                          const std::string& name) {
    engine::GameObject& object =
        GroundBuilder::box(scene, name, middle(obstacle), obstacle.size, Tags::Street, obstacle.color, &course);
    object.transform().setRotation(engine::math::euler(0.0f, obstacle.yaw, 0.0f));
    return object;
}

// A named point of the course: its start, or an end of a shuttle's run.
engine::Transform& point(engine::Scene& scene, engine::Transform& course, const std::string& name,
                         const QuestPlace& place) {
    return CourseCheckpoint::Place(scene, name, course, place).transform();
}

// A platform that moves, takes the bike along and is put back on a reset.
void carrying(engine::GameObject& platform, Parcour& parcour) {
    // Added to moving platforms only. A piece left out of moveObjects would not be put back by
    // ResetAllMovingObjects().
    platform.addComponent<MovePlayerWithPlatform>();
    parcour.moveObjects.emplace_back(platform.addComponent<MovingObject>());
}

void obstacle(engine::Scene& scene, engine::Transform& course, Parcour& parcour, const ParcourObstacle& made,
              std::size_t index) {
    const std::string name = "Obstacle " + std::to_string(index);
    // Authored speeds are per second, while the shuttle and the spinner take an amount per physics
    // step. With a step of 0.02 s, a speed of 5 would give 0.1.
    const float perStep = made.speed * engine::Time::kFixedDeltaTime;
    switch (made.kind) {
    case Kind::Block: block(scene, course, made, name); return;
    case Kind::Ramp:
        GroundBuilder::ramp(scene, name, middle(made), made.size, made.yaw, Tags::Street, made.color, &course);
        return;
    case Kind::Shuttle: {
        engine::GameObject& platform = block(scene, course, made, name);
        auto& shuttle = platform.addComponent<MoveObjects>();
        // Both ends are separate objects under the course, not under the platform, so they stay
        // put while it travels between them. They mark the platform's centre, hence half its
        // height is added to the far end too.
        shuttle.firstPosition = point(scene, course, name + " first", {middle(made)});
        shuttle.secondPosition =
            point(scene, course, name + " second", {made.to + glm::vec3(0.0f, 0.5f * made.size.y, 0.0f)});
        shuttle.distanceOffset = perStep;
        shuttle.facing = true; // off toward the far end first
        carrying(platform, parcour);
        return;
    }
    case Kind::Spinner: {
        engine::GameObject& platform = block(scene, course, made, name);
        auto& spin = platform.addComponent<RotateObjects>();
        spin.rotateAroundAxis = made.axis;
        spin.angle = perStep;
        carrying(platform, parcour);
        return;
    }
    case Kind::Conveyor: {
        engine::GameObject& platform = block(scene, course, made, name);
        // Conveyor::start() looks for this body on the same object and the conveyor does nothing
        // without it. Being kinematic, the body is not pulled down by gravity or pushed by what
        // lands on it.
        platform.addComponent<engine::Rigidbody>().setIsKinematic(true);
        // Given per second, not as perStep, because Conveyor::fixedUpdate() multiplies by the step
        // itself. The platform keeps its heading, so it is not registered for the reset.
        platform.addComponent<Conveyor>().angle = made.speed;
        return;
    }
    case Kind::NoGravity: {
        engine::GameObject& zone = scene.createObject(name, &course);
        // The zone's origin is its foot, unlike a block's, so the trigger and the mesh are each
        // raised by half the height to cover the same space.
        zone.transform().setPositionAndRotation(made.at, engine::math::euler(0.0f, made.yaw, 0.0f));
        volume(zone, made.size);
        // A mesh of its own for each zone, since the size is authored; the colour's alpha of 0.25
        // is meant for a see-through look.
        glow(zone,
             engine::MeshBuilder()
                 .box(made.size, engine::Color::white(),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * made.size.y, 0.0f}))
                 .build(),
             kLiftColour);
        auto& lift = zone.addComponent<NoGravity>();
        lift.disableGravityTime = made.seconds;
        lift.direction = made.direction;
        return;
    }
    }
}

void addInterface(engine::Scene& scene, Parcour& parcour) {
    // The respawn and skip buttons are the ride interface's, shared by every course with checkpoints.
    const engine::UiLayout layout = engine::LayoutBuilder::build(scene, "ui/parkour.json", engine::UiOperations());
    // Kept so that Parcour::onDestroy() can remove the canvas with the course.
    parcour.hud = layout.canvas();
    parcour.currentWaypoints = layout.get<engine::Text>("currentWaypoints");
    parcour.totalWaypoints = layout.get<engine::Text>("totalWaypoints");
    parcour.button = UI_GamePlayScene::Instance().skipButton;
    parcour.buyText = layout.object("buyText").addComponent<engine::FadingGroup>();
    // Hidden until Parcour::FadeBuyMessage() brings it in as the skip button fades out.
    parcour.buyText->setAlpha(0.0f);
}

} // namespace

Parcour& ParcourBuilder::build(engine::Scene& scene, const ParcourTask& task) {
    engine::GameObject& root = scene.createObject("Parcour");
    auto& course = root.addComponent<Parcour>();
    course.beginWaypoint = point(scene, root.transform(), "beginWaypoint", task.task.beginWaypoint);
    // The size is read before the new entry goes in, so the names count from 0. Authored order
    // matters: Parcour::SetCurrentWaypoint() picks the next checkpoint by its index in this list.
    for (const QuestPlace& place : task.task.checkpoints)
        course.waypointList.emplace_back(checkpoint(scene, root.transform(), place, course.waypointList.size()));
    for (std::size_t i = 0; i < task.task.obstacles.size(); ++i)
        obstacle(scene, root.transform(), course, task.task.obstacles[i], i);
    addInterface(scene, course);
    return course;
}
