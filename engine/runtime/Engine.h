#pragma once
// The running engine: clocks, input, scenes and the frame loop. One exists at a time (the game,
// or a test fixture); components reach it through Engine::current().
#include <memory>

namespace engine {

class Input;
class SceneManager;
class Time;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Time& time() { return *time_; }
    Input& input() { return *input_; }
    SceneManager& scenes() { return *scenes_; }

    // One whole frame of `realDelta` seconds: input, fixed steps, updates, routines, late updates,
    // then destruction, a pending scene load and the preference store's flush.
    void frame(float realDelta);
    // The application went to the background (or came back): components hear of it and the
    // preference store is flushed.
    void setPaused(bool paused);
    // Flushes what must survive; the scenes are torn down with the engine.
    void quit();

private:
    void endOfFrame();
    static void flushPreferences();

    std::unique_ptr<Time> time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneManager> scenes_;
    Engine* previous_;
};

} // namespace engine
