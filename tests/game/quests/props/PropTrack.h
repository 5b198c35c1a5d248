#pragma once
// The test track with its bike as the ridden one, for the props of the world and the courses:
// plain blocks and zones made beside the bike, and the physics world run a step at a time.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Tags.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/QuestsManager.h"
#include "game/world/GroundBuilder.h"
#include "support/RideFixture.h"

class PropTrack : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        startTrack();
        QuestsManager::Instance().playerTransform = bike().transform();
    }

    engine::PhysicsWorld& physics() { return activeScene().service<engine::PhysicsWorld>(); }
    void steps(int count) { runFrames(count, engine::Time::kFixedDeltaTime); } // one physics step a frame

    engine::GameObject& block(const glm::vec3& center, const glm::vec3& size, const std::string& name = "Block") {
        return GroundBuilder::box(activeScene(), name, center, size, Tags::Street, engine::Color::white());
    }
    engine::GameObject& zone(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject& object = activeScene().createObject("Zone");
        object.transform().setPosition(center);
        auto& volume = object.addComponent<engine::BoxCollider>();
        volume.setSize(size);
        volume.setIsTrigger(true);
        return object;
    }
    // The bike at rest there, as the spawn verb puts it.
    void placeBike(const glm::vec3& at, float yaw = 0.0f) {
        BikePlacement::Place(bike().transform(), {at, yaw});
        steps(1);
    }
};
