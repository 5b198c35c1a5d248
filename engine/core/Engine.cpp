/*
 * Runs the game frame by frame and gives the rest of the program one current engine to reach. A
 * frame takes in time and input, runs the fixed steps, then passes update, after-update and late
 * update over the loaded scenes, each pass finishing in all scenes before the next starts.
 * Destruction, a pending scene load and the saving of preferences wait for the end of the frame.
 */
#include "engine/core/Engine.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"

#include <cassert>

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

// The engine that was current is remembered and put back by the destructor, so nested engines must
// be destroyed in reverse order of creation.
Engine::Engine() : scenes_(std::make_unique<SceneManager>(time_)), previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
    // Scenes go while this engine is still current: their components may ask for it as they go.
    scenes_.reset();
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::frame(float realDelta) {
    int fixedSteps = time_.beginFrame(realDelta);
    input_.beginFrame(time_.unscaledDeltaTime());
    // The step count comes from the clock; when it is 0 the frame goes straight on to update.
    for (int step = 0; step < fixedSteps; ++step) {
        time_.beginFixedStep();
        for (Scene* scene : scenes_->loadedScenes()) scene->runFixedUpdate(time_.fixedDeltaTime());
    }
    time_.endFixedSteps();
    for (Scene* scene : scenes_->loadedScenes()) scene->runUpdate();
    for (Scene* scene : scenes_->loadedScenes()) scene->runAfterUpdate(time_);
    for (Scene* scene : scenes_->loadedScenes()) scene->runLateUpdate();
    endOfFrame();
}

void Engine::endOfFrame() {
    // Marked objects go before the pending load is processed, once no pass is still walking the
    // scenes.
    for (Scene* scene : scenes_->loadedScenes()) scene->destroyPending(time_.time());
    scenes_->processPendingLoad();
    flushPreferences();
}

void Engine::setPaused(bool paused) {
    for (Scene* scene : scenes_->loadedScenes()) scene->runApplicationPause(paused);
    flushPreferences();
}

void Engine::quit() { flushPreferences(); }

void Engine::flushPreferences() {
    // Preferences are optional: with no registry or no store there is nothing to flush.
    PreferenceStore* store = ServiceRegistry::exists() ? ServiceRegistry::current().findPreferences() : nullptr;
    if (store && store->hasPendingChanges()) store->flush();
}

GameObject& createObject(std::string name, Transform* parent) {
    // A parent decides the scene, even when another scene is the active one.
    Scene& scene = parent ? parent->gameObject().scene() : Engine::current().scenes().activeScene();
    return scene.createObject(std::move(name), parent);
}

void destroy(GameObject& object, float delay) {
    // A delay counts in the engine's time: 2 seconds asked for at time 10 marks the object for
    // time 12.
    if (delay <= 0.0f) object.scene().markDestroy(object);
    else object.scene().markDestroyAt(object, Engine::current().time().time() + delay);
}

void destroy(Component& component) { component.gameObject().scene().markDestroy(component); }

void dontDestroyOnLoad(GameObject& object) { Engine::current().scenes().dontDestroyOnLoad(object); }

} // namespace engine
