/*
 * Turns Bullet's contact manifolds into enter and exit callbacks for pairs of colliders. update
 * compares the pairs touching now with those remembered in pairs_ and order_, drops the ones that
 * parted, tells their exits, then has announce tell the enters. forget ends one collider's pairs
 * outside that cycle, and clear drops them all without a callback. Callbacks can re-enter and
 * change the tables, so the tables are brought up to date first, the calls run from local lists,
 * and the told flags record which side is owed an exit.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/Objects.h"

#include <algorithm>
#include <unordered_set>

namespace engine::detail {

namespace {

// Resting contacts hover around zero separation; a little allowance keeps a body lying on the
// ground from flickering between touching and not.
constexpr float kContactSlop = 0.01f;

// The smaller id goes in the high half, so ids 7 and 3 give (3 << 32) | 7 whichever comes first.
std::uint64_t keyOf(const Collider& a, const Collider& b) {
    std::uint64_t x = a.state().id;
    std::uint64_t y = b.state().id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

// The receiving collider's object hears it, and so does its body's object when that is another.
template <class Call> void tell(Collider& receiver, Call&& call) {
    GameObject* objects[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != objects[0])
        objects[1] = &body->gameObject();
    for (GameObject* object : objects) {
        if (!object || object->destroyPending() || !object->activeInHierarchy()) continue;
        // Indexed, with the size read again each round, because a callback may change the list of
        // components.
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component& component = *object->components()[i];
            if (component.isActiveAndEnabled()) call(component);
        }
    }
}

// The velocity a side had as it met the other: its velocity now, less what the contact gave it.
glm::vec3 impactVelocity(const Collider& collider, const glm::vec3& point, const glm::vec3& impulse) {
    Rigidbody* body = collider.attachedRigidbody();
    if (!body) return glm::vec3(0.0f);
    const btRigidBody& b = *body->state().body;
    // A 2 kg body now at rest after an upward impulse of 10 arrived at 5 m/s downwards. Just the
    // linear change is taken off; the spin the contact gave stays in.
    return body->getPointVelocity(point) - impulse * b.getInvMass();
}

Collision collisionFor(Collider& other, std::vector<ContactPoint> contacts, const glm::vec3& relativeVelocity,
                       const glm::vec3& impulse) {
    return Collision{&other, other.attachedRigidbody(), &other.gameObject(), std::move(contacts), relativeVelocity,
                     impulse};
}

void tellEnded(Collider& receiver, Collider& other, bool trigger) {
    if (trigger) {
        tell(receiver, [&](Component& c) { c.onTriggerExit(other); });
        return;
    }
    Collision collision = collisionFor(other, {}, glm::vec3(0.0f), glm::vec3(0.0f));
    tell(receiver, [&](Component& c) { c.onCollisionExit(collision); });
}

} // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
    std::unordered_set<std::uint64_t> touching;
    std::vector<Began> began;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        bool trigger = isTriggerObject(object0) || isTriggerObject(object1);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Distance is negative in overlap: triggers need real overlap, while solids still
            // count as touching with a gap under 0.01.
            if (point.getDistance() >= (trigger ? 0.0f : kContactSlop)) continue;
            Collider* a = colliderOf(object0, point.m_index0);
            Collider* b = colliderOf(object1, point.m_index1);
            if (!a || !b || a == b) continue;
            std::uint64_t key = keyOf(*a, *b);
            // A pair may have many points and several manifolds; the first one this step decides
            // whether the pair is new. Its a and b then stay as first seen, whichever order Bullet
            // gives them in later.
            if (touching.insert(key).second && !pairs_.count(key)) {
                pairs_.emplace(key, Pair{a, b, trigger});
                order_.push_back(key);
                began.push_back(Began{key, {}, glm::vec3(0.0f)});
            }
            auto fresh = std::find_if(began.begin(), began.end(), [key](const Began& e) { return e.key == key; });
            // Contacts and impulse are gathered only for solid pairs that began in this step; a
            // trigger's enter carries neither.
            if (trigger || fresh == began.end()) continue;
            // Bullet's normal points from object1 to object0; ours from b to a.
            float towardsA = pairs_.at(key).a == a ? 1.0f : -1.0f;
            glm::vec3 normal = toGlm(point.m_normalWorldOnB) * towardsA;
            glm::vec3 where = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            fresh->contacts.push_back(ContactPoint{where, normal, point.getDistance()});
            fresh->impulseOnA += normal * point.getAppliedImpulse();
        }
    }

    struct Ended {
        Handle<Collider> a, b;
        bool trigger, toldA, toldB;
    };
    std::vector<Ended> ended;
    std::erase_if(order_, [&](std::uint64_t key) {
        if (touching.count(key)) return false;
        const Pair& pair = pairs_.at(key);
        ended.push_back(Ended{pair.a, pair.b, pair.trigger, pair.toldA, pair.toldB});
        // pair refers into the table, so what the exit needs is copied out before this erase.
        pairs_.erase(key);
        return true;
    });

    // Callbacks may switch colliders off, which ends their pairs at once: check before each call.
    for (const Ended& end : ended) {
        // A side hears the exit only if it was told of the enter.
        if (end.toldA && end.a && end.b) tellEnded(*end.a, *end.b, end.trigger);
        if (end.toldB && end.a && end.b) tellEnded(*end.b, *end.a, end.trigger);
    }
    for (const Began& begin : began) announce(begin);
}

void ContactTracker::announce(const Began& began) {
    auto it = pairs_.find(began.key);
    if (it == pairs_.end()) return;
    Collider& a = *it->second.a;
    Collider& b = *it->second.b;
    bool trigger = it->second.trigger;
    // Each side hears the enter only while the pair still stands: a callback on the first side
    // may already have ended it.
    auto tellSide = [&](bool sideA, auto&& call) {
        auto pair = pairs_.find(began.key);
        if (pair == pairs_.end()) return;
        (sideA ? pair->second.toldA : pair->second.toldB) = true;
        // The told flag goes up before the call: if a's callback switches b off, forget finds
        // toldA set and sends a its exit, while b, not yet told, hears nothing.
        tell(sideA ? a : b, call);
    };
    if (trigger) {
        tellSide(true, [&](Component& c) { c.onTriggerEnter(b); });
        tellSide(false, [&](Component& c) { c.onTriggerEnter(a); });
        return;
    }
    glm::vec3 point = began.contacts.empty() ? glm::vec3(0.0f) : began.contacts.front().point;
    // Both velocities are taken before any callback, which could change them. Each side gets the
    // other's velocity less its own: a falling at 5 m/s on still ground sees 5 upwards.
    glm::vec3 velocityA = impactVelocity(a, point, began.impulseOnA);
    glm::vec3 velocityB = impactVelocity(b, point, -began.impulseOnA);
    std::vector<ContactPoint> flipped = began.contacts;
    for (ContactPoint& contact : flipped) contact.normal = -contact.normal;
    Collision forA = collisionFor(b, began.contacts, velocityB - velocityA, began.impulseOnA);
    Collision forB = collisionFor(a, std::move(flipped), velocityA - velocityB, -began.impulseOnA);
    tellSide(true, [&](Component& c) { c.onCollisionEnter(forA); });
    tellSide(false, [&](Component& c) { c.onCollisionEnter(forB); });
}

void ContactTracker::forget(Collider& collider) {
    struct Survivor {
        Handle<Collider> other;
        bool trigger;
    };
    std::vector<Survivor> survivors;
    std::erase_if(order_, [&](std::uint64_t key) {
        const Pair& pair = pairs_.at(key);
        if (pair.a != &collider && pair.b != &collider) return false;
        // Only the other side of each pair can hear an exit, and only if it heard the enter; the
        // collider being forgotten is told nothing.
        bool survivorTold = pair.a == &collider ? pair.toldB : pair.toldA;
        if (survivorTold) survivors.push_back(Survivor{pair.a == &collider ? pair.b : pair.a, pair.trigger});
        pairs_.erase(key);
        return true;
    });
    // These calls come after the pairs are erased, so a callback that forgets another collider
    // finds both tables in agreement.
    for (const Survivor& survivor : survivors)
        if (survivor.other) tellEnded(*survivor.other, collider, survivor.trigger);
}

void ContactTracker::clear() {
    order_.clear();
    pairs_.clear();
}

} // namespace engine::detail
