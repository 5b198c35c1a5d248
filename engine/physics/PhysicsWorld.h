#pragma once
// The scene's physics world: steps every rigid body, collider, trigger volume and wheel once per
// fixed step (no sub-steps, so a run repeats exactly), then tells components what started and
// stopped touching. Queries take a layer mask with one bit per GameObject layer.
#include "engine/core/SceneService.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;

namespace detail {
struct WorldState;
}

class PhysicsWorld : public SceneService {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    glm::vec3 gravity() const;
    // Reaches every body, sleeping ones included.
    void setGravity(const glm::vec3& gravity);

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Every collider on the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Each collider touching the sphere, once.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false);

    void fixedStep(float dt) override;

    detail::WorldState& state() { return *state_; } // for the physics components

private:
    std::unique_ptr<detail::WorldState> state_;
};

} // namespace engine
