/*
 * Keeps a pool of traffic cars on the lanes around the followed object, or around the controller
 * itself when nothing active is followed. Each fixed step drops handles of destroyed cars and,
 * while pooling is on, switches off cars that are too far away or at a dead end; every few steps
 * it spawns new ones on nearby lanes. Switched-off cars stay in the list and are used again before
 * a new one is made. Cars come back here through chooseNext() for their way on.
 */
#include "engine/traffic/TrafficController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficCarModel.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kStepsBetweenSpawns = 5; // a tenth of a second: the pool fills within a second
constexpr int kSpawnsPerPass = 4;
constexpr int kTriesPerSpawn = 6;
constexpr int kStepsBetweenSearches = 50; // for the "Player" object, while nothing is followed
constexpr float kSpawnClearance = 18.0f;  // from any car, so a new one never lands on a queue

// A lane segment reaching into the spawn ring.
struct Stretch {
    int lane;
    float from; // metres along the lane where the segment starts
    float length;
};

} // namespace

TrafficController::TrafficController() = default;
TrafficController::~TrafficController() = default;

// Spots, looks and turnings all draw from this one generator, so an extra draw anywhere changes
// the ones that follow.
void TrafficController::awake() { random_.seed(seed); }

int TrafficController::activeCars() const {
    return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const Handle<TrafficCar>& car) {
        return car && car->gameObject().activeInHierarchy();
    }));
}

Transform* TrafficController::followed() const {
    Transform* target = follow.get();
    return target && target->gameObject().activeInHierarchy() ? target : nullptr;
}

glm::vec3 TrafficController::centre() const {
    Transform* target = followed();
    return target ? target->position() : transform().position();
}

void TrafficController::fixedUpdate() {
    findPlayer();
    // Must come before recycleCars(), which uses the handles without checking them.
    std::erase_if(cars_, [](const Handle<TrafficCar>& car) { return !car; });
    if (!pooling) return;
    // Recycling first lets a car freed in this step be used again by the spawn below.
    recycleCars();
    if (--stepsToSpawn_ <= 0) {
        stepsToSpawn_ = kStepsBetweenSpawns;
        spawnAround();
    }
}

void TrafficController::findPlayer() {
    // A target that is merely switched off still counts as set here, so no search replaces it;
    // centre() falls back to the controller meanwhile.
    if (follow || --stepsToSearch_ > 0) return;
    stepsToSearch_ = kStepsBetweenSearches;
    if (GameObject* player = Engine::current().scenes().findWithTag("Player")) follow = &player->transform();
}

void TrafficController::recycleCars() {
    const glm::vec3 around = centre();
    for (const Handle<TrafficCar>& car : cars_) {
        GameObject& object = car->gameObject();
        if (object.activeSelf() &&
            (car->atDeadEnd() || glm::distance(car->transform().position(), around) > recycleRadius))
            object.setActive(false);
    }
}

void TrafficController::spawnAround() {
    int wanted = std::min(targetCars - activeCars(), kSpawnsPerPass);
    if (wanted <= 0) return;
    const glm::vec3 around = centre();
    std::vector<Stretch> nearby;
    float nearbyLength = 0.0f;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const std::vector<glm::vec3>& points = lanes[i].points;
        float along = 0.0f;
        for (std::size_t k = 1; k < points.size(); ++k) {
            const glm::vec3 &a = points[k - 1], &b = points[k];
            float length = glm::distance(a, b);
            glm::vec3 nearest = glm::mix(a, b, TrafficLane::nearestOnSegment(a, b, around));
            // A segment counts as soon as its nearest point is within the radius, but it is stored
            // whole, so the point picked on it is checked again below.
            if (length > 0.0f && glm::distance(nearest, around) <= spawnRadius) {
                nearby.push_back({static_cast<int>(i), along, length});
                nearbyLength += length;
            }
            along += length;
        }
    }
    // The tries are shared by the whole pass, 4 wanted cars giving 24, which bounds the work on a
    // crowded road. The length check also keeps the loop from touching an empty list.
    for (int tries = wanted * kTriesPerSpawn; tries > 0 && wanted > 0 && nearbyLength > 0.0f; --tries) {
        // Picks by length, so long segments get more cars. With segments of 10 and 30 m, a pick of
        // 25 passes the first and lands 15 m into the second. Stopping at the last segment and the
        // clamp below absorb rounding.
        float pick = random_.unit() * nearbyLength;
        auto stretch = nearby.begin();
        while (pick > stretch->length && stretch + 1 != nearby.end()) pick -= (stretch++)->length;
        float distance = stretch->from + std::min(pick, stretch->length);
        glm::vec3 point = lanes[static_cast<std::size_t>(stretch->lane)].pointAt(distance);
        float fromCentre = glm::distance(point, around);
        if (fromCentre < minSpawnRadius || fromCentre > spawnRadius || !clearOfCars(point)) continue;
        // No car could be had, typically because the pool is at maxCars, so the pass ends.
        if (!spawn(stretch->lane, distance)) return;
        --wanted;
    }
}

// Cars placed earlier in the same pass are already active and count too, so new cars also keep
// clear of each other.
bool TrafficController::clearOfCars(const glm::vec3& point) const {
    return std::none_of(cars_.begin(), cars_.end(), [&](const Handle<TrafficCar>& car) {
        return car && car->gameObject().activeSelf() &&
               glm::distance(car->transform().position(), point) < kSpawnClearance;
    });
}

TrafficCar* TrafficController::spawn(int lane, float distance) {
    // Checked first because place() indexes the lanes without a check of its own.
    if (!drivable(lane)) return nullptr;
    TrafficCar* car = reuseOrMake();
    if (!car) return nullptr;
    car->place(*this, lane, distance);
    car->gameObject().setActive(true);
    return car;
}

// A reused car keeps the look it was made with; place() resets only its driving state.
TrafficCar* TrafficController::reuseOrMake() {
    for (const Handle<TrafficCar>& car : cars_)
        if (car && !car->gameObject().activeSelf()) return car.get();
    if (static_cast<int>(cars_.size()) >= maxCars) return nullptr;
    if (!model_) model_ = std::make_unique<TrafficCarModel>();
    const auto variant = static_cast<std::uint32_t>(random_.next());
    Template recipe("TrafficCar", [&](GameObject& root) {
        root.setLayer(TrafficCar::kLayer);
        model_->dress(root, variant);
        BoxCollider& box = root.addComponent<BoxCollider>();
        box.setSize({TrafficCar::kWidth, TrafficCar::kHeight, TrafficCar::kLength});
        // The box spans 0.05 to 1.55 m in height, which keeps its underside just off the road.
        box.setCenter({0.0f, TrafficCar::kHeight * 0.5f + 0.05f, 0.0f});
        Rigidbody& body = root.addComponent<Rigidbody>();
        body.setMass(1200.0f);
        body.setIsKinematic(true);
        // Registered while the recipe runs, which is why the new car is the last in the list after
        // instantiate().
        cars_.emplace_back(root.addComponent<TrafficCar>());
        // Switched on where it is placed, so its body starts there.
        root.setActive(false);
    });
    recipe.instantiate(transform());
    return cars_.back().get();
}

// Returns -1 when no following lane can be driven, which the car treats as a dead end.
int TrafficController::chooseNext(int lane) {
    std::vector<int> choices;
    for (int next : lanes[static_cast<std::size_t>(lane)].next)
        if (drivable(next)) choices.push_back(next);
    return choices.empty() ? -1 : random_.pick(choices);
}

// Lanes without length are refused: a car uses up distance by driving a lane's length, and would
// get nowhere on such a lane.
bool TrafficController::drivable(int lane) const {
    return lane >= 0 && static_cast<std::size_t>(lane) < lanes.size() &&
           lanes[static_cast<std::size_t>(lane)].length() > 0.0f;
}

} // namespace engine
