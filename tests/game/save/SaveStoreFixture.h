#pragma once
// A real preference store in a fresh temporary folder, installed in a service registry of the
// test's own, and every log line said while the test runs.
#include <cstdlib>
#include <filesystem>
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
        services_ = std::make_unique<engine::ServiceRegistry>();
        services_->install(std::make_unique<engine::PreferenceStore>(folder_->path()));
        store = &services_->preferences();
        previousSink_ = engine::Log::setSink(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        engine::Log::setSink(std::move(previousSink_));
        services_.reset();
        folder_.reset();
    }

    std::string Stored(const std::string& key) const { return store->getString(key); }

    engine::PreferenceStore* store = nullptr; // the registry's
    std::vector<std::string> logLines;

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<engine::ServiceRegistry> services_;
    engine::Log::Sink previousSink_;
};
