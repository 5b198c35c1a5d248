/*
 * Measures drawn frames offscreen at three quality levels, once for a generated town and once for
 * the game's own world. Each benchmark opens a window, builds its scene and renderer, then gives
 * measure() a callback that draws one frame. The town's callback only moves the camera and draws,
 * while the world's also advances the simulation. The counters therefore describe drawing alone in
 * the first case and the whole frame in the second.
 */
#include "engine/input/Input.h"
#include "engine/input/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kFrames = 600;
constexpr glm::ivec2 kSize{1280, 720};

// A town of 3600 boxes on a 60 x 60 grid (four shapes, four paints), a sun, and street lamps every
// few blocks; the camera drives down the middle, so culling, lights and shadows change each frame.
void buildTown() {
    createObject("Ground").addComponent<MeshRenderer>(
        MeshBuilder().box({400, 0.2f, 400}, {0.45f, 0.5f, 0.4f, 1}).build());
    const std::shared_ptr<const Mesh> shapes[] = {
        MeshBuilder().box({2, 2, 2}).build(), MeshBuilder().box({3, 6, 3}).build(),
        MeshBuilder().ramp({2, 1, 3}).build(), MeshBuilder().cylinder(1, 3, 12).build()};
    std::vector<std::shared_ptr<Material>> paints;
    for (Color c : {Color{0.8f, 0.3f, 0.2f, 1}, Color{0.3f, 0.5f, 0.8f, 1}, Color{0.9f, 0.8f, 0.5f, 1},
                    Color{0.6f, 0.6f, 0.6f, 1}})
        paints.push_back(std::make_shared<Material>(Material{c, Color::black()}));
    for (int i = 0; i < 3600; ++i) {
        const int x = i % 60, z = i / 60;
        GameObject& box = createObject("Building");
        // Subtracting 29.5 centres the 60 columns on x = 0, from -177 to 177, while the rows run
        // from z = 0 to 354.
        box.transform().setPosition({(static_cast<float>(x) - 29.5f) * 6.0f, 1.5f, static_cast<float>(z) * 6.0f});
        // 7 and 3 leave the same remainder when divided by 4, so both indices are equal: i = 1
        // gives 3 for each. Every shape thus keeps one paint.
        box.addComponent<MeshRenderer>(shapes[static_cast<std::size_t>(i * 7 % 4)],
                                       paints[static_cast<std::size_t>(i * 3 % 4)]);
        // Columns 5, 15 up to 55 and every fifth row: 6 x 12 = 72 lamps.
        if (x % 10 == 5 && z % 5 == 0) {
            GameObject& lamp = createObject("Lamp");
            lamp.transform().setPosition(box.transform().position() + glm::vec3(3, 3, 0));
            Light& light = lamp.addComponent<Light>();
            light.color = {1, 0.8f, 0.5f, 1};
            light.range = 12.0f;
        }
    }
    GameObject& sun = createObject("Sun");
    sun.transform().setEulerAngles({40, 200, 0});
    sun.addComponent<Light>().type = Light::Type::Directional;
}

// Times kFrames frames of `frame`, and reports frames per second, the median and what was drawn.
template <class Frame> void measure(benchmark::State& state, Renderer& renderer, Frame&& frame) {
    std::vector<double> frameMs;
    double drawn = 0.0, draws = 0.0, triangles = 0.0;
    for (auto _ : state) {
        // The times start afresh with each iteration but the sums above do not, so the per-frame
        // averages hold only while the benchmarks are registered with Iterations(1).
        frameMs.clear();
        for (int i = 0; i < kFrames; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            frame(i);
            // Finishing belongs inside the timed span, so its cost counts towards the frame, and
            // the counters below are read after it.
            renderer.finish();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            drawn += static_cast<double>(renderer.stats().instances) / kFrames;
            draws += static_cast<double>(renderer.stats().batches + renderer.stats().shadowBatches) / kFrames;
            triangles += static_cast<double>(renderer.stats().triangles) / kFrames;
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    double total = 0.0;
    for (double ms : frameMs) total += ms;
    // The rate comes from the mean time, so 600 frames in 6000 ms give 100 fps. A few slow frames
    // lower it but hardly move the median.
    state.counters["fps"] = 1000.0 * static_cast<double>(frameMs.size()) / total;
    // Needs the sorted times; with 600 frames this is index 300, the upper of the two middle
    // values.
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["meshes_drawn"] = drawn; // per frame, on average
    state.counters["draw_calls"] = draws;
    state.counters["triangles"] = triangles;
}

// On failure the benchmark is marked as skipped with the window's error, and the caller must
// return before it uses the window.
bool openOffscreen(benchmark::State& state, Window& window) {
    Window::Settings offscreen;
    offscreen.size = kSize;
    offscreen.offscreen = true;
    if (window.open(offscreen)) return true;
    state.SkipWithError(window.error().c_str());
    return false;
}

void BM_RenderTown(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the renderer that was built from its GL
    // interface.
    Window window;
    if (!openOffscreen(state, window)) return;
    ServiceRegistry services;
    Engine engine;
    Renderer renderer(window.gles());
    renderer.setQualityLevel(static_cast<int>(state.range(0)));
    RenderSettings settings;
    buildTown();
    GameObject& driver = createObject("Camera");
    driver.addComponent<Camera>();
    driver.transform().setEulerAngles({10, 0, 0});

    measure(state, renderer, [&](int frame) {
        // Half a unit a frame takes the camera from z = 0 to 299.5, so it is still inside the town
        // at the last frame.
        driver.transform().setPosition({3.0f, 4.0f, static_cast<float>(frame) * 0.5f});
        renderer.render(kSize, settings);
    });
}
// One iteration is enough, because measure() already runs 600 frames within it.
BENCHMARK(BM_RenderTown)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real world, ridden: the whole frame (simulation and drawing) of the bike riding off from the
// standard spawn point in traffic.
void BM_RenderWorld(benchmark::State& state) {
    Window window;
    if (!openOffscreen(state, window)) return;
    TempFolder folder("motoroam-bench");
    {
        // The inner block destroys the renderer, engine and services, in that order, before the
        // folder and the window go.
        const auto services = testsupport::gameServices(folder.path());
        Engine engine;
        engine.scenes().setBuildList(SceneBuildList::create());
        engine.scenes().loadScene("Freeroam");
        engine.scenes().processPendingLoad();
        Renderer renderer(window.gles());
        renderer.setQualityLevel(static_cast<int>(state.range(0)));
        // The key is never released, so the bike keeps its throttle open for the whole run.
        engine.input().queueKey("W", true);
        measure(state, renderer, [&](int) {
            // A fixed 1/60 s, whatever the frame really took, makes every run cover the same 10
            // simulated seconds.
            engine.frame(1.0f / 60.0f);
            renderer.render(kSize, RenderSettings::of(engine.scenes().activeScene()));
        });
    }
}
BENCHMARK(BM_RenderWorld)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
