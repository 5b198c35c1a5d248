#pragma once
// What every riding scene has: the catalogue's bikes under a holder, the chase camera with the
// riding HUD, the minimap camera, the keyboard controls, the sun, and the scene's manager with its
// spawn points.
#include "engine/core/Scene.h"

#include <glm/glm.hpp>
#include <vector>

class BikeCamera;
class GameManager;

namespace engine {
class Camera;
}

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
    static void addSun(engine::Scene& scene);
};
