#pragma once
// What every riding scene has: the catalogue's bikes under a holder, the chase camera with the
// riding HUD and its on-screen controls, the minimap camera, the keyboard controls, the sun, and
// the scene's manager with its spawn points.
#include "engine/core/Scene.h"

#include <glm/glm.hpp>
#include <vector>

class BikeCamera;
class GameManager;
class UI_GamePlayScene;

namespace engine {
class Camera;
class UiOperations;
} // namespace engine

struct SpawnPoint {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

class RideBuilder {
public:
    static GameManager& build(engine::Scene& scene, const SpawnPoint& standard,
                              const std::vector<SpawnPoint>& spawnpoints);

private:
    static void addHud(engine::Scene& scene, BikeCamera& camera, engine::Camera& minimap);
    // The operations of the on-screen bike controls.
    static void addBikeControls(engine::UiOperations& operations, UI_GamePlayScene& ui, BikeCamera& camera);
    static void addSun(engine::Scene& scene);
};
