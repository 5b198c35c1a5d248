#pragma once
// One run of the game: fills its service registry (the preference store, the local services, the
// testers' options), starts the engine on the first scene, runs the frame loop (in a window, or
// headless fed by scripted input) and writes the report.
#include "app/FrameTimeSummary.h"
#include "app/Options.h"
#include "app/Presentation.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "game/core/FrameRateKeeper.h"

#include <memory>
#include <optional>

class Game {
public:
    // Returns the process exit status: 0; 1 for a run that could not finish (bad content, no
    // window, an unwritable output); 2 for input that cannot be used.
    static int run(const Options& options);

private:
    explicit Game(const Options& options) : options_(options) {}

    int prepare(); // script, data folder, services, engine, first scene, window
    void loop();
    int finish();
    void click(const std::string& objectName);

    const Options& options_;
    std::optional<engine::ScriptedInput> script_;
    engine::ServiceRegistry services_; // outlives the engine and the window, which reach it
    std::unique_ptr<engine::Engine> engine_;
    Presentation presentation_;
    bool windowed_ = false;
    bool quitRequested_ = false;
    long frames_ = 0;
    FrameTimeSummary frameMs_;
    std::optional<FrameRateKeeper> frameRateKeeper_; // windowed runs only
};
