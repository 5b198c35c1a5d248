#pragma once
// Gathers the static pieces of one part of the world (a region, or the land between them) and
// makes them into a few scene objects: one merged mesh per look and per area of the map, one
// object per surface tag holding its box colliders, one triangle collider per tag, and the odd
// light, terrain or trigger volume. Thousands of boxes become a handful of draws and objects.
// Positions are in the frame of the object the batch is finished under.
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/world/Terrain.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Scene;
class Transform;
} // namespace engine

class SceneryBatch {
public:
    // How a merged mesh is drawn. The glowing looks shine in their own colour whatever the light.
    enum class Look {
        Solid,   // lit by sun and lamps
        Windows, // lit windows, warm
        Lamps,   // lamp heads and white lights
        Red,     // tail, stop and obstruction lights
        Green,
        Blue,  // taxiway edges
        Water, // see-through
    };

    // How far parts are drawn, before the quality level scales it. Small parts (window panes, paint,
    // kerbs, poles) are a pixel or two further away; props (cars, trees, lamps) a few.
    static constexpr float kSmallPartDistance = 150.0f;
    static constexpr float kPropDistance = 300.0f;

    // The side of an area of the map whose parts of one look make one mesh: small enough that the
    // blocks behind a street's buildings are meshes of their own, which the buildings can hide
    // (Occluder), and large enough to keep the draws few.
    static constexpr float kAreaSize = 60.0f;
    static constexpr float kPartsAreaSize = 80.0f; // for the parts drawn only so far

    explicit SceneryBatch(float areaSize = kAreaSize) : areaSize_(areaSize) {}

    // The merged mesh of `look` for the area around `near`, to add parts to; parts drawn only as far
    // as `drawDistance` (metres; 0: as far as the camera sees) share one of their own.
    engine::MeshBuilder& mesh(Look look, const glm::vec3& near, float drawDistance = 0.0f);
    // A drawn box, not solid. A thin one counts as a small part.
    void box(const glm::vec3& center, const glm::vec3& size, const engine::Color& color, Look look = Look::Solid);
    // A drawn box that is solid, its surface tagged `tag`.
    void solidBox(const glm::vec3& center, const glm::vec3& size, const engine::Color& color, const std::string& tag);
    // A box drawn solid through and through (a building's body), which hides what stands behind it.
    void occluder(const glm::vec3& center, const glm::vec3& size);
    // A solid box, turned `yaw` degrees about the vertical.
    void collider(const glm::vec3& center, const glm::vec3& size, const std::string& tag, float yaw = 0.0f);
    // A mesh's triangles made solid, tagged `tag`; nothing is drawn.
    void solidMesh(const engine::Mesh& mesh, const glm::mat4& at, const std::string& tag);
    // A drawn part that is also solid through its triangles.
    void solidPart(const engine::Mesh& mesh, const glm::mat4& at, const std::string& tag);
    void light(const glm::vec3& position, const engine::Color& color, float range, float intensity);
    // A box of the trigger volume `name` (a hazard's area), which stops nothing; the boxes of one
    // name make one object.
    void trigger(const std::string& name, const glm::vec3& center, const glm::vec3& size);
    // The ground's heightfield collider; the ground is drawn through mesh() like any part.
    void terrain(const Terrain& ground, const std::string& tag);

    void finish(engine::Scene& scene, engine::Transform& parent) const;

private:
    struct BoxShape {
        glm::vec3 center;
        glm::vec3 size;
        float yaw;
    };
    struct Light {
        glm::vec3 position;
        engine::Color color;
        float range;
        float intensity;
    };

    float areaSize_;
    std::map<std::tuple<Look, float, int, int>, engine::MeshBuilder> meshes_;
    std::map<std::string, std::vector<BoxShape>> boxes_;
    std::map<std::string, engine::MeshBuilder> triangles_;
    std::vector<Light> lights_;
    std::map<std::string, std::vector<BoxShape>> triggers_;
    std::vector<engine::Bounds> occluders_;
    std::vector<std::pair<Terrain, std::string>> terrains_;
};
