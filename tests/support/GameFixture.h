#pragma once
// A running engine with the game's build list, over a service registry of its own: the local
// services and a real preference store in a fresh temporary folder. Every log line is kept for the
// test to read.
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-game");
        folder = temp->path();
        services = testsupport::gameServices(folder);
        store = &services->preferences();
        previousSink_ =
            engine::Log::setSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        engine::Log::setQuiet(true);
        engine = std::make_unique<engine::Engine>();
        engine->scenes().setBuildList(SceneBuildList::create());
    }

    void TearDown() override {
        engine.reset();
        engine::Log::setQuiet(false);
        engine::Log::setSink(std::move(previousSink_));
        services.reset();
        temp.reset();
    }

    void runFrames(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine->frame(dt);
    }
    void load(const std::string& scene) {
        engine->scenes().loadScene(scene);
        engine->scenes().processPendingLoad();
    }
    engine::Scene& activeScene() { return engine->scenes().activeScene(); }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path folder;
    std::unique_ptr<engine::ServiceRegistry> services;
    engine::PreferenceStore* store = nullptr; // the registry's
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> logLines;

private:
    engine::Log::Sink previousSink_;
};
