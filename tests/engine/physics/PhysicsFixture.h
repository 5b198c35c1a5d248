#pragma once
// A real engine with an empty scene for physics tests, and a recorder of contact callbacks.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::test {

class PhysicsTest : public ::testing::Test {
protected:
    Scene& scene() { return engine_.scenes().activeScene(); }
    PhysicsWorld& world() { return scene().ensureService<PhysicsWorld>(); }

    void run(float seconds) {
        for (long i = std::lround(seconds / Time::kFixedDeltaTime); i > 0; --i) engine_.frame(Time::kFixedDeltaTime);
    }

    // A large static box whose top face is the plane y = 0.
    GameObject& ground(const std::string& name = "Ground") {
        GameObject& object = scene().createObject(name);
        object.transform().setPosition({0.0f, -0.5f, 0.0f});
        object.addComponent<BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
        return object;
    }

    Rigidbody& dynamicBox(const std::string& name, const glm::vec3& position, float mass = 1.0f,
                          const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().setSize(size);
        Rigidbody& body = object.addComponent<Rigidbody>();
        body.setMass(mass);
        return body;
    }

private:
    Engine engine_;
};

// Writes every contact callback it hears as "<what> <other object's name>".
class ContactRecorder : public Component {
public:
    std::vector<std::string> heard;
    std::vector<Collision> collisions; // copies; their pointers are checked while the objects live

    void onTriggerEnter(Collider& other) override { heard.push_back("trigger enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { heard.push_back("trigger exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        heard.push_back("collision enter " + c.gameObject->name());
        collisions.push_back(c);
    }
    void onCollisionExit(const Collision& c) override {
        heard.push_back("collision exit " + c.gameObject->name());
        collisions.push_back(c);
    }
};

} // namespace engine::test
