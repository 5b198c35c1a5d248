#include "app/Game.h"

#include "app/Presentation.h"
#include "app/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ScreenCapture.h"
#include "game/core/DeveloperSpawn.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/scenes/SceneBuildList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool writeReport(const std::string& target, const nlohmann::ordered_json& report) {
    if (target == "-") {
        std::cout << report.dump(2) << std::endl;
        return true;
    }
    std::ofstream out(target);
    out << report.dump(2) << '\n';
    return static_cast<bool>(out);
}

} // namespace

int Game::run(const Options& options) {
    std::optional<engine::ScriptedInput> script;
    if (options.inputFile) {
        auto loaded = engine::ScriptedInput::load(*options.inputFile);
        if (auto* fault = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "motoroam: %s\n", fault->c_str());
            return 2;
        }
        script = std::move(std::get<engine::ScriptedInput>(loaded));
    }
    std::filesystem::path dataDir = engine::PreferenceStore::defaultFolder(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
    std::error_code error;
    if (std::filesystem::exists(dataDir, error) && !std::filesystem::is_directory(dataDir, error)) {
        std::fprintf(stderr, "motoroam: data folder '%s' is not a folder\n", dataDir.c_str());
        return 2;
    }

    DeveloperSpawn::set(options.spawn);
    engine::PreferenceStore prefs(dataDir);
    engine::PreferenceStore::setCurrent(&prefs);
    engine::ScreenCapture::setFolder(dataDir);
    engine::Engine engine;
    engine.scenes().setBuildList(SceneBuildList::create());

    int firstScene = isNumber(options.scene) && options.scene.size() < 4 ? std::stoi(options.scene)
                                                                         : engine.scenes().buildIndexOf(options.scene);
    if (firstScene < 0 || firstScene >= engine.scenes().sceneCountInBuildList()) {
        std::fprintf(stderr, "motoroam: unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }
    SceneLoadingmanager::Instance()._playMode = static_cast<SceneLoadingmanager::PlayMode>(options.playMode);
    engine.scenes().loadScene(firstScene);
    engine.scenes().processPendingLoad();

    // A window unless headless; a headless run draws only for its screenshot, in an offscreen context.
    Presentation presentation;
    const bool windowed = !options.headless;
    if ((windowed || options.screenshot) && !presentation.open({options.width, options.height, !windowed})) {
        std::fprintf(stderr, "motoroam: %s\n", presentation.error().c_str());
        if (windowed) return 1;
    }
    bool quitRequested = false;
    engine::ScriptedInput::Handlers handlers{
        [](const std::string& name) { engine::Log::warning("click '" + name + "': no UI in this build yet"); },
        [&quitRequested] { quitRequested = true; }};

    std::vector<double> frameMs;
    long frames = 0;
    auto lastFrame = std::chrono::steady_clock::now();
    while (!quitRequested && (!options.frames || frames < *options.frames)) {
        if (windowed) {
            presentation.pumpEvents(engine);
            if (presentation.quitRequested()) break;
        }
        // A window runs in real time (at most 0.1 s a frame), a headless run in steps of --dt.
        const auto now = std::chrono::steady_clock::now();
        const float dt = windowed ? std::min(std::chrono::duration<float>(now - lastFrame).count(), 0.1f) : options.dt;
        lastFrame = now;
        if (script) script->play(engine.time().unscaledTime() + dt, engine.input(), handlers);
        if (quitRequested) break;
        auto begin = std::chrono::steady_clock::now();
        engine.frame(dt);
        if (windowed) presentation.render(engine);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
    }
    engine.quit();

    int status = 0;
    if (options.screenshot) {
        if (!windowed) presentation.render(engine);
        if (!presentation.screenshot(std::filesystem::absolute(*options.screenshot))) {
            std::fprintf(stderr, "motoroam: cannot write screenshot '%s'\n", options.screenshot->c_str());
            status = 1;
        }
    }
    if (options.report && !writeReport(*options.report, Report::build(engine, prefs, frames, std::move(frameMs)))) {
        std::fprintf(stderr, "motoroam: cannot write report '%s'\n", options.report->c_str());
        status = 1;
    }
    return status;
}
