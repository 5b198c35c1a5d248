/*
 * Times one fixed physics step in a scene of static boxes, script-driven kinematic platforms and
 * one body on two wheels. The scene is built once and run for ten frames before the timing starts.
 * Each timed iteration then carries on from the state the last one left.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace engine;

// Swings its object to and fro along X, as a moving platform script does.
class Shuttle : public Component {
public:
    float phase = 0.0f;
    void fixedUpdate() override {
        // The sine is the length of a step, not a position: the platform moves up to 0.05 a step
        // and turns back when the sine changes sign.
        phase += Time::kFixedDeltaTime;
        transform().translate({std::sin(phase) * 0.05f, 0.0f, 0.0f}, true);
    }
};

void buildWorld(Scene& scene) {
    GameObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<BoxCollider>().setSize({1000.0f, 1.0f, 1000.0f});
    for (int i = 0; i < 500; ++i) {
        GameObject& box = scene.createObject("Static" + std::to_string(i));
        // 25 columns by 20 rows, 8 apart: box 26 stands at x = -92, z = 28. The rows start at z =
        // 20, clear of the bike at the origin.
        box.transform().setPosition(
            {static_cast<float>(i % 25) * 8.0f - 100.0f, 1.0f, static_cast<float>(i / 25) * 8.0f + 20.0f});
        box.addComponent<BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& platform = scene.createObject("Kinematic" + std::to_string(i));
        platform.transform().setPosition({static_cast<float>(i) * 6.0f - 90.0f, 3.0f, -30.0f});
        platform.addComponent<BoxCollider>().setSize({4.0f, 0.5f, 4.0f});
        platform.addComponent<Rigidbody>().setIsKinematic(true);
        // A different starting phase for each platform keeps them from swinging in step.
        platform.addComponent<Shuttle>().phase = static_cast<float>(i);
    }
    GameObject& bike = scene.createObject("Bike");
    bike.transform().setPosition({0.0f, 0.7f, 0.0f});
    bike.addComponent<BoxCollider>().setSize({0.4f, 0.5f, 1.6f});
    Rigidbody& body = bike.addComponent<Rigidbody>();
    body.setMass(200.0f);
    // A body at rest could otherwise sleep and drop out of the work being timed.
    body.setSleepEnabled(false);
    // Locks roll about Z, since two wheels in line cannot hold the body upright.
    body.setFreezeRotation(false, false, true);
    for (float z : {0.7f, -0.7f}) {
        GameObject& holder = scene.createObject("Wheel", &bike.transform());
        holder.transform().setLocalPosition({0.0f, -0.2f, z});
        WheelCollider& wheel = holder.addComponent<WheelCollider>();
        wheel.setRadius(0.3f);
        wheel.setSuspensionDistance(0.2f);
    }
}

// One frame with exactly one fixed step: the platforms' scripts, then the physics step.
void BM_PhysicsFixedStep(benchmark::State& state) {
    Engine engine;
    buildWorld(engine.scenes().activeScene());
    for (int i = 0; i < 10; ++i) engine.frame(Time::kFixedDeltaTime);
    for (auto _ : state) engine.frame(Time::kFixedDeltaTime);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

} // namespace
