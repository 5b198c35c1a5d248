#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A component that does what many scene components do every frame: a little arithmetic.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine::createObject("Object" + std::to_string(i)).addComponent<Spinner>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
