/*
 * Collects static parts in maps and lists, then turns them into scene objects in one pass. The
 * adding calls may come in any order but must precede `finish`, which reads the collections
 * without emptying them: later parts are left out, and a second call would create everything
 * again. What is drawn and what is solid are gathered separately, so a part can be either or both.
 */
#include "game/world/SceneryBatch.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// Each call makes a new material, so changing one merged mesh's material leaves the others alone.
std::shared_ptr<engine::Material> material(SceneryBatch::Look look) {
    auto made = std::make_shared<engine::Material>();
    switch (look) {
    case SceneryBatch::Look::Solid: break;
    case SceneryBatch::Look::Windows: made->emission = {0.85f, 0.68f, 0.38f, 1.0f}; break;
    case SceneryBatch::Look::Lamps: made->emission = {1.0f, 0.9f, 0.7f, 1.0f}; break;
    case SceneryBatch::Look::Red: made->emission = {0.9f, 0.08f, 0.05f, 1.0f}; break;
    case SceneryBatch::Look::Green: made->emission = {0.1f, 0.85f, 0.3f, 1.0f}; break;
    case SceneryBatch::Look::Blue: made->emission = {0.15f, 0.35f, 1.0f, 1.0f}; break;
    case SceneryBatch::Look::Water: made->color = {1.0f, 1.0f, 1.0f, 0.78f}; break;
    }
    return made;
}

const char* lookName(SceneryBatch::Look look) {
    switch (look) {
    case SceneryBatch::Look::Solid: return "Scenery";
    case SceneryBatch::Look::Windows: return "Windows";
    case SceneryBatch::Look::Lamps: return "Lamps";
    case SceneryBatch::Look::Red: return "RedLights";
    case SceneryBatch::Look::Green: return "GreenLights";
    case SceneryBatch::Look::Blue: return "BlueLights";
    case SceneryBatch::Look::Water: return "Water";
    }
    return "Scenery";
}

glm::mat4 translation(const glm::vec3& at) { return glm::translate(glm::mat4(1.0f), at); }

} // namespace

// Floor, not truncation, keeps areas even across zero: with 60 m areas, x = -10 falls in column -1
// and x = 10 in column 0. The draw distance is part of the key, so the two grid sizes can't mix.
// The returned reference stays valid as more meshes are added, because a std::map doesn't move its
// entries.
engine::MeshBuilder& SceneryBatch::mesh(Look look, const glm::vec3& near, float drawDistance) {
    // Parts with a draw distance go by the areas their distances were chosen for, or they would be
    // cut nearer than before.
    const float area = drawDistance > 0.0f ? std::max(areaSize_, kPartsAreaSize) : areaSize_;
    const int column = static_cast<int>(std::floor(near.x / area));
    const int row = static_cast<int>(std::floor(near.z / area));
    return meshes_[{look, drawDistance, column, row}];
}

void SceneryBatch::box(const glm::vec3& center, const glm::vec3& size, const engine::Color& color, Look look) {
    // Thin means under a metre across its middle dimension: a stripe, a kerb, a pole.
    const float middle = std::max(std::min(size.x, size.y), std::min(std::max(size.x, size.y), size.z));
    mesh(look, center, middle < 1.0f ? kSmallPartDistance : 0.0f).box(size, color, translation(center));
}

// A thin box stops being drawn beyond its draw distance but stays solid there.
void SceneryBatch::solidBox(const glm::vec3& center, const glm::vec3& size, const engine::Color& color,
                            const std::string& tag) {
    box(center, size, color);
    collider(center, size, tag);
}

void SceneryBatch::collider(const glm::vec3& center, const glm::vec3& size, const std::string& tag, float yaw) {
    boxes_[tag].push_back({center, size, yaw});
}

// Stored as lowest and highest corners: a centre of 5 and a size of 10 give 0 to 10. Nothing is
// drawn, so the box must lie within something opaque, or it would hide things behind empty space.
void SceneryBatch::occluder(const glm::vec3& center, const glm::vec3& size) {
    occluders_.push_back({center - 0.5f * size, center + 0.5f * size});
}

void SceneryBatch::solidMesh(const engine::Mesh& shape, const glm::mat4& at, const std::string& tag) {
    triangles_[tag].add(shape, at);
}

// The position column of `at` alone picks the drawn mesh's area. Geometry already in the batch's
// frame and passed with an identity matrix therefore goes to the area at the origin, wherever its
// vertices lie.
void SceneryBatch::solidPart(const engine::Mesh& shape, const glm::mat4& at, const std::string& tag) {
    mesh(Look::Solid, glm::vec3(at[3])).add(shape, at);
    solidMesh(shape, at, tag);
}

void SceneryBatch::light(const glm::vec3& position, const engine::Color& color, float range, float intensity) {
    lights_.push_back({position, color, range, intensity});
}

void SceneryBatch::trigger(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    triggers_[name].push_back({center, size, 0.0f});
}

void SceneryBatch::terrain(const Terrain& ground, const std::string& tag) { terrains_.emplace_back(ground, tag); }

void SceneryBatch::finish(engine::Scene& scene, engine::Transform& parent) const {
    for (const auto& [key, builder] : meshes_) {
        const auto [look, drawDistance, column, row] = key;
        engine::GameObject& object = scene.createObject(lookName(look), &parent);
        auto& renderer = object.addComponent<engine::MeshRenderer>(builder.build(), material(look));
        renderer.castShadows = look != Look::Water;
        renderer.drawDistance = drawDistance;
    }
    for (const auto& [tag, shapes] : boxes_) {
        // The object shared by all unturned boxes of this tag, created when the first one comes
        // up. A box collider follows its object's rotation, so each turned box needs an object of
        // its own.
        engine::GameObject* straight = nullptr;
        for (const BoxShape& shape : shapes) {
            engine::GameObject* holder = straight;
            if (shape.yaw != 0.0f || !holder) {
                holder = &scene.createObject("Solid " + tag, &parent);
                holder->setTag(tag);
                if (shape.yaw == 0.0f) straight = holder;
                else holder->transform().setLocalRotation(glm::angleAxis(glm::radians(shape.yaw), glm::vec3(0, 1, 0)));
            }
            auto& box = holder->addComponent<engine::BoxCollider>();
            box.setSize(shape.size);
            // The holder turns about the parent's origin, not the box's middle, so the centre is
            // first turned back into the holder's frame. At a yaw of 90, (10, 0, 0) is stored as
            // (0, 0, 10), which the holder's rotation brings back to (10, 0, 0).
            box.setCenter(glm::inverse(holder->transform().localRotation()) * shape.center);
        }
    }
    for (const auto& [tag, builder] : triangles_) {
        engine::GameObject& object = scene.createObject("Surface " + tag, &parent);
        object.setTag(tag);
        std::shared_ptr<const engine::Mesh> shape = builder.build();
        // The collider needs positions only, so normals and colours are dropped; the indices still
        // fit because the vertex order is kept.
        std::vector<glm::vec3> points;
        points.reserve(shape->vertices().size());
        for (const engine::Vertex& vertex : shape->vertices()) points.push_back(vertex.position);
        object.addComponent<engine::MeshCollider>().setMesh(std::move(points), shape->indices());
    }
    for (const auto& [ground, tag] : terrains_) {
        engine::GameObject& object = scene.createObject("Terrain", &parent);
        object.setTag(tag);
        // `corner` is a 2D point whose y is the world's Z. The object stays at height 0, so the
        // heights count from the parent's origin.
        object.transform().setLocalPosition({ground.corner().x, 0.0f, ground.corner().y});
        object.addComponent<engine::HeightfieldCollider>().setHeights(ground.columns(), ground.rows(), ground.heights(),
                                                                      glm::vec2(ground.spacing()));
    }
    for (const Light& lamp : lights_) {
        engine::GameObject& object = scene.createObject("StreetLight", &parent);
        object.transform().setLocalPosition(lamp.position);
        auto& light = object.addComponent<engine::Light>();
        light.type = engine::Light::Type::Point;
        light.color = lamp.color;
        light.range = lamp.range;
        light.intensity = lamp.intensity;
    }
    // All the boxes share one Occluder, and a batch without any gets no object for it.
    if (!occluders_.empty())
        scene.createObject("Occluders", &parent).addComponent<engine::Occluder>().boxes = occluders_;
    for (const auto& [name, shapes] : triggers_) {
        // Trigger objects are known by their name and get no tag here. Their boxes are unturned,
        // so centres can be used as they are.
        engine::GameObject& object = scene.createObject(name, &parent);
        for (const BoxShape& shape : shapes) {
            auto& box = object.addComponent<engine::BoxCollider>();
            box.setSize(shape.size);
            box.setCenter(shape.center);
            box.setIsTrigger(true);
        }
    }
}
