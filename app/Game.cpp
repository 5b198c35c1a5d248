/*
 * Takes one run from its options to an exit status. run() calls prepare(), loop() and finish() in
 * that order; a non-zero status from prepare() or a ContentError ends the run before finish(), so
 * the requested screenshot and report are not written then. Each full pass of the loop plays the
 * input script, if there is one, runs the engine's frame, draws it when there is a window and
 * records the time taken. The script acts through handlers that can quit, click controls, place
 * the bike or choose video answers.
 */
#include "app/Game.h"

#include "app/Report.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/LocalAdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointerInput.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/BikeCatalogue.h"
#include "game/quests/BikePlacement.h"
#include "game/riding/BikeControl.h"
#include "game/scenes/SceneBuildList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// At most three digits, so std::stoi cannot overflow; longer or signed text is looked up as a
// scene name.
bool isNumber(const std::string& text) {
    return !text.empty() && text.size() < 4 && text.find_first_not_of("0123456789") == std::string::npos;
}

bool writeReport(const std::string& target, const nlohmann::ordered_json& report) {
    if (target == "-") {
        std::cout << report.dump(2) << std::endl;
        return true;
    }
    std::ofstream out(target);
    out << report.dump(2) << '\n';
    // A file that did not open leaves the stream failed, so this one test also covers the opening.
    return static_cast<bool>(out);
}

void spawn(const glm::vec3& position, float yawDegrees) {
    // At once and at rest, as a tester's --spawn puts it at the start.
    auto* manager = engine::findObjectOfType<GameManager>();
    BikeControl* bike = manager ? manager->currentBike.get() : nullptr;
    if (!bike) return engine::Log::warning("spawn: no bike is ridden");
    BikePlacement::Place(bike->transform(), {position, yawDegrees});
}

// Only the local back-end takes answers; another one answers as it will.
void answerVideos(const std::string& word) {
    // The cast gives null for a back-end of another type, and then only a warning is logged.
    auto* local = dynamic_cast<engine::LocalAdsService*>(&engine::ServiceRegistry::current().ads());
    if (!local) return engine::Log::warning("ads " + word + ": the video back-end is not the local one");
    if (auto answer = engine::LocalAdsService::answerNamed(word)) local->setAnswer(*answer);
}

void say(const std::string& message) { std::fprintf(stderr, "motoroam: %s\n", message.c_str()); }

} // namespace

int Game::run(const Options& options) {
    Game game(options);
    try {
        if (int status = game.prepare(); status != 0) return status;
        game.loop();
    } catch (const engine::ContentError& error) {
        say(error.what()); // the game cannot run on broken content: say which file and stop
        return 1;
    }
    return game.finish();
}

int Game::prepare() {
    if (options_.inputFile) {
        auto loaded = engine::ScriptedInput::load(*options_.inputFile);
        if (auto* fault = std::get_if<std::string>(&loaded)) {
            say(*fault);
            return 2;
        }
        script_ = std::move(std::get<engine::ScriptedInput>(loaded));
    }
    std::filesystem::path dataDir = engine::PreferenceStore::defaultFolder(
        options_.dataDir ? std::optional<std::filesystem::path>(*options_.dataDir) : std::nullopt);
    std::error_code error;
    // The error_code forms do not throw. A folder that does not exist yet passes; an existing path
    // of another kind is refused.
    if (std::filesystem::exists(dataDir, error) && !std::filesystem::is_directory(dataDir, error)) {
        say("data folder '" + dataDir.string() + "' is not a folder");
        return 2;
    }
    BikeCatalogue::bikes(); // content faults show before anything starts

    auto store = std::make_unique<engine::PreferenceStore>(dataDir);
    // A second instance on the folder writes nothing there, not even the services' journal.
    services_.installLocalServices(store->ownsFolder() ? std::optional(dataDir) : std::nullopt);
    // Moved only now, because ownsFolder() above still needs the store.
    services_.install(std::move(store));
    services_.screenCapture().setFolder(dataDir);
    services_.developer() = {options_.dev, options_.spawn};
    Initialization::ApplyStoredQuality();
    // A window's frames are real: they choose the quality level where no one has yet.
    if (!options_.headless && !options_.fixedQuality) frameRateKeeper_.emplace();
    engine_ = std::make_unique<engine::Engine>();
    engine::SceneManager& scenes = engine_->scenes();
    scenes.setBuildList(SceneBuildList::create());
    // Every scene the player sees takes presses, clicks and drags on its controls.
    scenes.addLoadListener([](engine::Scene& scene) { scene.addService<engine::UiPointerInput>(); });
    int firstScene = isNumber(options_.scene) ? std::stoi(options_.scene) : scenes.buildIndexOf(options_.scene);
    // Both ways of naming a scene end in this range check: with five scenes in the list, 0 to 4
    // pass and "5" is refused.
    if (firstScene < 0 || firstScene >= scenes.sceneCountInBuildList()) {
        say("unknown scene '" + options_.scene + "'");
        return 2;
    }
    // Set before the first scene loads, so that objects created by the load find the chosen mode.
    SceneLoadingmanager::Instance()._playMode = static_cast<SceneLoadingmanager::PlayMode>(options_.playMode);
    scenes.loadScene(firstScene);
    // The first load comes before the window opens and before the progress listener is set, so it
    // draws no loading screen.
    scenes.processPendingLoad();

    // A window unless headless; a headless run draws only for its screenshot, in an offscreen context.
    windowed_ = !options_.headless;
    if ((windowed_ || options_.screenshot) && !presentation_.open({options_.width, options_.height, !windowed_})) {
        say(presentation_.error());
        // A headless run goes on without its context: the frames and the report are still made,
        // and finish() then reports the failed screenshot with status 1.
        if (windowed_) return 1;
    }
    if (!presentation_.isOpen()) Presentation::fitCanvas({options_.width, options_.height});
    if (windowed_) {
        engine::AudioDevice::open();
        scenes.setProgressListener(
            [this](const std::string& scene, float progress) { presentation_.showLoading(*engine_, scene, progress); });
    }
    return 0;
}

void Game::loop() {
    engine::ScriptedInput::Handlers handlers{
        [this](const std::string& name) { click(name); }, [this] { quitRequested_ = true; },
        [](const glm::vec3& position, float yaw) { spawn(position, yaw); }, answerVideos};
    auto lastFrame = std::chrono::steady_clock::now();
    while (!quitRequested_ && (!options_.frames || frames_ < *options_.frames)) {
        if (windowed_) {
            presentation_.pumpEvents(*engine_);
            if (presentation_.quitRequested()) break;
        }
        // A window runs in real time (at most 0.1 s a frame), a headless run in steps of --dt.
        const auto now = std::chrono::steady_clock::now();
        const double periodMs = std::chrono::duration<double, std::milli>(now - lastFrame).count();
        // A stall of 0.5 s in a window therefore advances the game by 0.1 s only.
        const float dt = windowed_ ? std::min(static_cast<float>(periodMs / 1000.0), 0.1f) : options_.dt;
        // The first pass is left out because its period runs from just before the loop, not from
        // an earlier frame.
        if (frameRateKeeper_ && frames_ > 0) frameRateKeeper_->frame(periodMs, engine_->scenes().activeScene());
        lastFrame = now;
        // The script is given the time this frame will end at, and plays first so that its input
        // is in place when the engine runs the frame.
        if (script_) script_->play(engine_->time().unscaledTime() + dt, engine_->input(), handlers);
        // A quit from the script stops before the frame, which is then neither run nor counted.
        if (quitRequested_) break;
        auto begin = std::chrono::steady_clock::now();
        engine_->frame(dt);
        if (windowed_) presentation_.render(*engine_);
        frameMs_.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        ++frames_;
    }
    engine_->quit();
}

void Game::click(const std::string& objectName) {
    // The player's click on a named control: an active one that takes input, as a finger would find it.
    for (engine::Scene* scene : engine_->scenes().loadedScenes())
        for (engine::GameObject* object : scene->objects()) {
            // Objects that share the name but are inactive, or whose control refuses input, are
            // passed over and the search goes on. The return after a click leaves both loops at
            // once, since a handler may change the objects being walked.
            if (object->name() != objectName || !object->activeInHierarchy()) continue;
            if (auto* button = object->getComponent<engine::Button>(); button && button->acceptsInput())
                return button->click();
            if (auto* toggle = object->getComponent<engine::Toggle>(); toggle && toggle->acceptsInput())
                return toggle->click();
        }
    engine::Log::warning("click '" + objectName + "': no active control by that name");
}

int Game::finish() {
    int status = 0;
    if (options_.screenshot) {
        // A headless run draws here for the first time, once, after its last frame; a window has
        // been drawn by the loop.
        if (!windowed_) presentation_.render(*engine_);
        if (!presentation_.screenshot(std::filesystem::absolute(*options_.screenshot))) {
            say("cannot write screenshot '" + *options_.screenshot + "'");
            status = 1;
        }
    }
    // Tried even when the screenshot failed, so one bad path does not cost the other output.
    if (options_.report &&
        !writeReport(*options_.report, Report::build(*engine_, services_.preferences(), frames_, frameMs_))) {
        say("cannot write report '" + *options_.report + "'");
        status = 1;
    }
    return status;
}
