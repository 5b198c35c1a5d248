/*
 * Turns a challenge type and a place into a start marker in the scene. The build step makes a root
 * object at the place and hangs a trigger box on it, an extra component for the two spot types, a
 * glowing beacon and a label of four text lines, with the Quest component added last. Size and
 * colour are looked up by type, while the beacon's mesh is shared by all markers. The returned
 * Quest has its type and icon filled in; its index is left to the caller, which QuestsManager sets
 * through CompleteQuestData.
 */
#include "game/quests/QuestMarkerBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/quests/Quest.h"
#include "game/quests/spots/JumpX.h"
#include "game/quests/spots/SpeedCamera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kColumnRadius = 1.5f;
constexpr float kRingRadius = 4.0f;
// The volume a bike rides into: a pad for the course offers, a band across the road for a camera,
// a tall window beyond the ramp's lip for a jump (it measures only a bike that enters it airborne).
struct Volume {
    glm::vec3 size;
    float bottom;
};
// Sizes are in the marker's own axes, so the camera's 18 wide, 3 deep band turns with the yaw of
// the place.
Volume volumeOf(QuestType type) {
    constexpr float kPad = QuestMarkerBuilder::kTriggerWidth;
    switch (type) {
    case QuestType::SpeedCamera: return {{18.0f, 4.0f, 3.0f}, 0.0f};
    case QuestType::JumpX: return {{kPad, 8.0f, 3.0f}, 0.0f};
    default: return {{kPad, 4.0f, kPad}, 0.0f};
    }
}
constexpr float kColumnAlpha = 0.7f;

// One shape for every marker: the column standing on the ring.
std::shared_ptr<const engine::Mesh> beaconMesh() {
    // Built on the first call and then reused, since the shape is the same for each type. The mesh
    // is white and the tint comes from the material of the marker. The column is raised by half
    // its height, 20 of 40, to stand on the ground instead of being sunk halfway into it.
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder()
            .cylinder(kColumnRadius, QuestMarkerBuilder::kColumnHeight, 16, engine::Color::white(),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * QuestMarkerBuilder::kColumnHeight, 0.0f}), false)
            .torus(kRingRadius, 0.25f, 32, 8, engine::Color::white(),
                   glm::translate(glm::mat4(1.0f), {0.0f, 0.15f, 0.0f}))
            .build();
    return mesh;
}

// The height is relative to the parent label, not to the ground.
engine::WorldText& line(engine::Scene& scene, engine::Transform& parent, const char* name, float height, float size,
                        const engine::Color& colour) {
    engine::GameObject& object = scene.createObject(name, &parent);
    object.transform().setLocalPosition({0.0f, height, 0.0f});
    auto& text = object.addComponent<engine::WorldText>();
    text.size = size;
    text.color = colour;
    text.faceCamera = false; // the label turns to the rider as a whole
    text.bold = true;
    return text;
}

} // namespace

engine::Color QuestMarkerBuilder::colourOf(QuestType type) {
    switch (type) {
    case QuestType::TimeTrial: return {0.2f, 0.75f, 1.0f, 1.0f};
    case QuestType::Parcour: return {0.6f, 1.0f, 0.3f, 1.0f};
    case QuestType::StreetX: return {1.0f, 0.85f, 0.2f, 1.0f};
    case QuestType::DriftX: return {1.0f, 0.3f, 0.8f, 1.0f};
    case QuestType::SpeedCamera: return {1.0f, 0.25f, 0.2f, 1.0f};
    case QuestType::JumpX: return {1.0f, 0.55f, 0.1f, 1.0f};
    }
    // Reached only by a value outside the enum, as each named type returns above.
    return engine::Color::white();
}

Quest& QuestMarkerBuilder::build(engine::Scene& scene, QuestType type, const QuestPlace& place) {
    engine::GameObject& marker = scene.createObject("Quest " + QuestTypeName(type));
    marker.transform().setPositionAndRotation(place.position, engine::math::euler(0.0f, place.yaw, 0.0f));
    const Volume shape = volumeOf(type);
    auto& volume = marker.addComponent<engine::BoxCollider>();
    volume.setSize(shape.size);
    // The box is placed by its centre, so half the height is added to make it stand on its bottom:
    // a jump's 8 high window is centred at 4, a camera's 4 high band at 2.
    volume.setCenter({0.0f, shape.bottom + 0.5f * shape.size.y, 0.0f});
    volume.setIsTrigger(true);
    if (type == QuestType::SpeedCamera) marker.addComponent<SpeedCamera>();
    if (type == QuestType::JumpX) marker.addComponent<JumpX>();

    const engine::Color colour = colourOf(type);
    engine::GameObject& beacon = scene.createObject("Beacon", &marker.transform());
    // Each marker gets a material of its own because the colour differs by type, even though the
    // mesh is shared.
    auto look = std::make_shared<engine::Material>();
    look->color = {colour.r, colour.g, colour.b, kColumnAlpha};
    look->emission = colour;
    auto& renderer = beacon.addComponent<engine::MeshRenderer>(beaconMesh(), look);
    renderer.castShadows = false;

    engine::GameObject& label = scene.createObject("Label", &marker.transform());
    label.transform().setLocalPosition({0.0f, kLabelHeight, 0.0f});
    auto& icon = label.addComponent<IconRotation>();
    icon.textLable = label.transform();
    // With the label at 6 above the ground, the lines stand at 8.2, 6.8, 5.5 and 4.2, from the
    // name down to the target.
    icon.nameLable = line(scene, label.transform(), "nameLable", 2.2f, 1.6f, colour);
    icon.purposeLable = line(scene, label.transform(), "purposeLable", 0.8f, 1.2f, engine::Color::white());
    icon.rewardLable = line(scene, label.transform(), "rewardLable", -0.5f, 1.4f, {1.0f, 0.85f, 0.2f, 1.0f});
    icon.targetLVL = line(scene, label.transform(), "targetLVL", -1.8f, 1.0f, engine::Color::white());

    auto& quest = marker.addComponent<Quest>();
    quest.type = type;
    quest._icon = icon;
    return quest;
}
