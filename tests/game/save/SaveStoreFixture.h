#pragma once
// A real preference store in a fresh temporary folder, installed in a service registry of the
// test's own, and every log line said while the test runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/BikeSaves.h"
#include "game/save/BikeUpgradeSaves.h"
#include "game/save/QuestSaves.h"
#include "game/save/SaveData.h"
#include "game/save/SettingsSaves.h"
#include "support/TempFolder.h"

// Failures print records as their JSON text.
inline void PrintTo(const BikeSaves& record, std::ostream* out) { *out << record.ToJson().dump(); }
inline void PrintTo(const BikeUpgradeSaves& record, std::ostream* out) { *out << record.ToJson().dump(); }
inline void PrintTo(const QuestSaves& record, std::ostream* out) { *out << record.ToJson().dump(); }
inline void PrintTo(const SaveData& record, std::ostream* out) { *out << record.ToJson().dump(); }
inline void PrintTo(const SettingsSaves& record, std::ostream* out) { *out << record.ToJson().dump(); }

class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>("motoroam-save");
        OpenStore();
        previousSink_ =
            engine::Log::setSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        engine::Log::setSink(std::move(previousSink_));
        CloseStore();
        folder_.reset();
    }

    std::string Stored(const std::string& key) const { return store->getString(key); }

    // Closes the store, writes its file and its backup as these store objects (null: no such
    // file) and opens it again, as a new start of the game finds them.
    void ReopenOn(const nlohmann::json& main, const nlohmann::json& backup) {
        CloseStore();
        const std::filesystem::path folder = folder_->path();
        std::filesystem::remove(folder / "prefs.json");
        std::filesystem::remove(folder / "prefs.json.bak");
        if (!main.is_null()) std::ofstream(folder / "prefs.json") << main.dump();
        if (!backup.is_null()) std::ofstream(folder / "prefs.json.bak") << backup.dump();
        OpenStore();
    }

    // A new start of the game on what the store saved.
    void Restart() {
        CloseStore();
        OpenStore();
    }

    engine::PreferenceStore* store = nullptr; // the registry's
    std::vector<std::string> logLines;

private:
    void OpenStore() {
        services_ = std::make_unique<engine::ServiceRegistry>();
        services_->install(std::make_unique<engine::PreferenceStore>(folder_->path()));
        store = &services_->preferences();
    }
    void CloseStore() {
        store = nullptr;
        services_.reset(); // the store saves what is pending as it goes
    }

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<engine::ServiceRegistry> services_;
    engine::Log::Sink previousSink_;
};
