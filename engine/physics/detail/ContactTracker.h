#pragma once
// Which colliders touch which, step to step. Enter and exit come from the difference between
// what truly touches after each step (contact points, not bounding boxes) and what did before;
// both sides hear of it, and so does a rigid body on a parent of a collider.
#include "engine/physics/ContactPoint.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

class ContactTracker {
public:
    void update(btDispatcher& dispatcher);
    // The collider leaves the world: the other side of each pair it was in hears the end now.
    void forget(Collider& collider);
    // Drops everything without telling anyone (the world is going).
    void clear();

private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        bool toldA = false; // a side heard the enter, so it will hear the exit
        bool toldB = false;
    };
    struct Began {
        std::uint64_t key;
        std::vector<ContactPoint> contacts; // normals towards a
        glm::vec3 impulseOnA{0.0f};
    };

    void erase(std::uint64_t key);
    void announce(const Began& began);

    std::vector<std::uint64_t> order_; // pairs in the order they began, for repeatable delivery
    std::unordered_map<std::uint64_t, Pair> pairs_;
};

} // namespace engine::detail
