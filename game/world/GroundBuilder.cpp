/*
 * Creates a tagged scene object, places it, and gives it a collider and a renderer of the same
 * shape. A box uses a box collider, while a ramp builds its mesh once and uses it for both the
 * collision triangles and the drawing. The caller gets a reference to the finished object.
 */
#include "game/world/GroundBuilder.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {
void solid(engine::GameObject& object, const engine::Mesh& mesh) {
    std::vector<glm::vec3> points;
    // Positions are copied in vertex order, so the mesh's own indices still point at the right
    // corners.
    for (const engine::Vertex& vertex : mesh.vertices()) points.push_back(vertex.position);
    object.addComponent<engine::MeshCollider>().setMesh(std::move(points), mesh.indices());
}

void draw(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh, engine::Color color) {
    // A fresh material for each object lets one be recoloured later without touching the others.
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    object.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}
} // namespace

engine::GameObject& GroundBuilder::box(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                       const std::string& tag, engine::Color color, engine::Transform* parent) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.setTag(tag);
    object.transform().setPosition(center);
    object.addComponent<engine::BoxCollider>().setSize(size);
    draw(object, engine::MeshBuilder().box(size).build(), color);
    return object;
}

engine::GameObject& GroundBuilder::ramp(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                        float yaw, const std::string& tag, engine::Color color,
                                        engine::Transform* parent) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.setTag(tag);
    object.transform().setPositionAndRotation(center, engine::math::euler(0.0f, yaw, 0.0f));
    // The mesh is held in a shared pointer because solid() reads it first and the renderer then
    // keeps it.
    std::shared_ptr<const engine::Mesh> mesh = engine::MeshBuilder().ramp(size).build();
    solid(object, *mesh);
    draw(object, mesh, color);
    return object;
}
