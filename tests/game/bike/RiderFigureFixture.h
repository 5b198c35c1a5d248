#pragma once
// The rider figure on a stand-in bike (its body, handlebar and seat placed as the bike builder
// places them) over flat ground, with a switch that turns it into a ragdoll the way the riding
// code does.
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "game/bike/RiderBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

class RiderFigureFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    RiderFigureFixture() {
        engine::Scene& scene = engine.scenes().activeScene();
        engine::GameObject& ground = scene.createObject("Ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({50.0f, 1.0f, 50.0f});
        engine::GameObject& bike = scene.createObject("Bike");
        bike.transform().setPosition({0.0f, 0.47f, 0.0f});
        mainBody = &scene.createObject("MainBody", &bike.transform()).transform();
        mainBody->setLocalPosition({0.0f, 0.0f, -0.7f});
        engine::Transform& handlebar = scene.createObject("Handlebar", mainBody).transform();
        handlebar.setLocalPosition({0.0f, 0.54f, 1.2f});
        rider = &scene.createObject("Rider", mainBody).transform();
        rider->setLocalPosition(kSeat);
        scene.beginBuild();
        parts = RiderBuilder::build(rider->gameObject(), bike, *mainBody, handlebar, {0.1f, 0.5f, 0.9f, 1.0f}, 0.3f);
        scene.endBuild();
        animator = rider->gameObject().getComponent<engine::Animator>();
    }

    void run(float seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) engine.frame(kFrame);
    }
    void ride(float speed, bool grounded, float right = 0.0f) {
        animator->setFloat("speed", speed);
        animator->setBool("grounded", grounded);
        animator->setFloat("right", right);
    }
    engine::Transform& bone(const char* name) const { return *animator->skeleton().find(name); }

    // Thrown off: loose on its own, every part falling; or back on the seat, animated.
    void ragdoll(bool loose) {
        if (loose) {
            rider->setParent(nullptr);
        } else {
            rider->setParent(mainBody, false);
            rider->setLocalPosition(kSeat);
            rider->setLocalRotation(glm::quat(1, 0, 0, 0));
        }
        for (engine::Rigidbody* body : rider->gameObject().getComponentsInChildren<engine::Rigidbody>(true))
            body->setIsKinematic(!loose);
        for (engine::Collider* collider : rider->gameObject().getComponentsInChildren<engine::Collider>(true))
            collider->setEnabled(loose);
        animator->setEnabled(!loose);
    }

    static constexpr glm::vec3 kSeat{0.0f, 0.5f, 0.55f};

    engine::ServiceRegistry services; // the rider's crash sound comes from its clips
    engine::Engine engine;
    engine::Transform* mainBody = nullptr;
    engine::Transform* rider = nullptr;
    engine::Animator* animator = nullptr;
    RiderParts parts;
};
