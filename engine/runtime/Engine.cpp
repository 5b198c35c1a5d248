/*
 * Owns the clocks, input and scenes and runs each frame's phases in a fixed order. The constructor
 * makes the new engine current and remembers the former one, which the destructor puts back, so
 * nested engines must go in the reverse order of their creation.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"

#include <cassert>

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine()
    : time_(std::make_unique<Time>()), input_(std::make_unique<Input>()),
      scenes_(std::make_unique<SceneManager>(*time_)), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    // Scenes go while this engine is still current: their components may ask for it as they go.
    scenes_.reset();
    currentEngine = previous_;
}

Engine& Engine::current() {
    // Code that may run without an engine must ask exists() first.
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::frame(float realDelta) {
    int fixedSteps = time_->beginFrame(realDelta);
    input_->beginFrame(time_->unscaledDeltaTime());
    for (int step = 0; step < fixedSteps; ++step) {
        time_->beginFixedStep();
        for (Scene* scene : scenes_->loadedScenes()) scene->runFixedUpdate(time_->fixedDeltaTime());
    }
    time_->endFixedSteps();
    for (Scene* scene : scenes_->loadedScenes()) scene->runUpdate();
    // Each phase ends in all loaded scenes before the next begins, so a late update, such as the
    // camera brain's, sees what every scene's update has moved.
    for (Scene* scene : scenes_->loadedScenes()) scene->runAfterUpdate();
    for (Scene* scene : scenes_->loadedScenes()) scene->runLateUpdate();
    endOfFrame();
}

void Engine::endOfFrame() {
    // Objects due for destruction go before a pending load is handled. The flush comes last, so it
    // also covers preferences changed during either.
    for (Scene* scene : scenes_->loadedScenes()) scene->destroyPending(time_->time());
    scenes_->processPendingLoad();
    flushPreferences();
}

void Engine::setPaused(bool paused) {
    for (Scene* scene : scenes_->loadedScenes()) scene->runApplicationPause(paused);
    flushPreferences();
}

void Engine::quit() { flushPreferences(); }

void Engine::flushPreferences() {
    PreferenceStore* store = ServiceRegistry::exists() ? ServiceRegistry::current().findPreferences() : nullptr;
    if (store && store->hasPendingChanges()) store->flush();
}

} // namespace engine
