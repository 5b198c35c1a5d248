#pragma once
// Runs the road traffic of a scene. Its pooling switch lets it spawn cars and recycle them: while
// it is on, about `targetCars` cars drive the lanes around the followed object, appearing out of
// sight range on lane points of the spawn ring and going back to the pool beyond the recycle
// radius or at a lane's dead end. With the switch off no car appears or goes; cars already on
// the road drive on. Its random choices are seeded, so a run repeats.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Transform.h"
#include "engine/traffic/TrafficLane.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TrafficCar;
class TrafficCarModel;

class TrafficController : public Component {
public:
    TrafficController();
    ~TrafficController() override;

    bool pooling = true;
    std::vector<TrafficLane> lanes; // set before traffic runs: cars keep indices into it
    // What traffic gathers around (the player); when unset, the object tagged "Player" once there is one.
    Handle<Transform> follow;
    int targetCars = 30;
    int maxCars = 40;             // cars ever made, on the road or waiting in the pool
    float minSpawnRadius = 60.0f; // closer in, a car popping up would be seen
    float spawnRadius = 160.0f;
    float recycleRadius = 220.0f;
    std::uint32_t seed = 1; // taken when the controller wakes

    int activeCars() const;
    // Every car made so far, on the road or waiting in the pool.
    const std::vector<Handle<TrafficCar>>& cars() const { return cars_; }
    // The followed object while it is active, else nullptr.
    Transform* followed() const;

    // Puts a car on `lane` at `distance` metres along it: one waiting in the pool, else a new one
    // while fewer than maxCars exist (nullptr when the pool is spent).
    TrafficCar* spawn(int lane, float distance);

    void awake() override;
    void fixedUpdate() override;

private:
    friend class TrafficCar;

    // Where traffic gathers: the followed object, or this controller's own object.
    glm::vec3 centre() const;
    void findPlayer();
    void recycleCars();
    void spawnAround();
    bool clearOfCars(const glm::vec3& point) const;
    TrafficCar* reuseOrMake();
    // One of the lanes a car may take after `lane`, -1 when it leads nowhere.
    int chooseNext(int lane);
    bool drivable(int lane) const;

    std::vector<Handle<TrafficCar>> cars_;
    std::unique_ptr<TrafficCarModel> model_;
    SeededRandom random_;
    int stepsToSpawn_ = 0;
    int stepsToSearch_ = 0;
};

} // namespace engine
