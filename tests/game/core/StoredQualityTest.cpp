// The quality level the player stored takes effect when the game starts: the world's first frame is
// drawn at it, whichever scene the game opens on.
#include "app/GameRun.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/core/Initialization.h"
#include "game/save/PrefKeys.h"
#include "support/GameFixture.h"
#include "support/OffscreenWindow.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace {

// The stored settings record's text; none: a first launch.
struct StoredCase {
    // Goes into SCOPED_TRACE, so a failing check in the shared loop says which stored record it
    // came from.
    const char* name;
    // Without a value nothing is written after deleteAll(), so the key itself is absent, which is
    // not the same as an empty or unreadable record.
    std::optional<std::string> settings;
    // The level expected to run, an index into QualitySettings::levels(). It can differ from the
    // number in the record: a stored 9 is expected to run as 2.
    int level;
};

// The tests below pick records out of this table by position: [1] for a stored Low and [4] for the
// damaged one. Add new cases at the end, or those tests store a different record than they mean
// to.
const StoredCase kStoredCases[] = {
    {"first launch", std::nullopt, 0},
    {"Low", R"({"qualityLevel":0,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,"bikeUpgrades":[]})", 0},
    {"High", R"({"qualityLevel":2,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,"bikeUpgrades":[]})", 2},
    {"beyond the levels",
     R"({"qualityLevel":9,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,"bikeUpgrades":[]})", 2},
    {"damaged elsewhere", R"({"qualityLevel":2,"musicVolume":"loud"})", 2},
};

} // namespace

// Named for the GL tests, which the sanitizer build runs without leak detection.
class OffscreenStoredQuality : public GameFixture {
protected:
    // Used both for the window and as the size given to render(), so the two must stay the same
    // constant.
    static constexpr glm::ivec2 kSize{160, 90};
};

// Takes each stored record from an emptied store to one rendered frame, then compares what the
// renderer reports with the level's own table entry. One renderer serves all cases, so it also has
// to follow the level down again, as from 0 to 2 and back.
TEST_F(OffscreenStoredQuality, TheWorldsFirstFrameIsDrawnAtTheStoredLevel) {
    std::string error;
    auto window = testsupport::openOffscreenWindow(kSize, error);
    // A machine that can't open an offscreen window skips the test with the reason instead of
    // failing it.
    if (!window) GTEST_SKIP() << error;
    auto renderer = std::make_unique<engine::Renderer>(window->gles());
    for (const StoredCase& c : kStoredCases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        if (c.settings) store->setString(PrefKeys::SettingsSaves, *c.settings);
        // Puts the engine back on its default, so a level left over from the previous case can't
        // make this one pass.
        services->quality().setQualityLevel(engine::QualitySettings::kDefaultLevel);

        // Runs after the record is in the store and before the scene loads, because the claim is
        // about the first frame: applied any later, that frame would be drawn at the default.
        Initialization::ApplyStoredQuality();
        load("Freeroam");
        runFrames(1);
        renderer->render(kSize, engine::RenderSettings::of(activeScene()));

        const engine::QualityLevel& expected = engine::QualitySettings::levels()[static_cast<std::size_t>(c.level)];
        EXPECT_EQ(renderer->qualityLevel(), c.level);
        EXPECT_EQ(renderer->stats().shadowMapSize, expected.shadowMapSize);
        EXPECT_EQ(renderer->stats().renderScale, expected.renderScale);
        EXPECT_EQ(renderer->stats().maxLightsPerDraw, expected.maxLightsPerDraw);
    }
    // The renderer was built on the window's gles(), so it is released while the window still
    // exists.
    renderer.reset();
}

class StoredQuality : public GameFixture {};

TEST_F(StoredQuality, AFirstLaunchStoresNoSettingsAndADamagedRecordIsKept) {
    Initialization::ApplyStoredQuality();
    EXPECT_FALSE(store->hasKey(PrefKeys::SettingsSaves));

    // Its quality level is readable but its volume is text where a number belongs, so the record
    // as a whole counts as damaged.
    const std::string damaged = *kStoredCases[4].settings;
    store->setString(PrefKeys::SettingsSaves, damaged);
    Initialization::ApplyStoredQuality();
    // The copy is kept under the settings key with the suffix appended, and must match the damaged
    // text character for character.
    EXPECT_EQ(store->getString(std::string(PrefKeys::SettingsSaves) + PrefKeys::DamagedSuffix), damaged);
}

// The game itself, started on the world or on the launch scene, runs at the stored level.
TEST_F(StoredQuality, TheGameStartsAtTheStoredLevelOnEveryFirstScene) {
    // The record is a string inside the preferences file, not a nested object, so dump() escapes
    // its quotes and the game parses it a second time.
    const nlohmann::json prefs = {{PrefKeys::SettingsSaves, *kStoredCases[1].settings}};
    for (const char* scene : {"Freeroam", "0"}) {
        SCOPED_TRACE(scene);
        // A new folder for each scene, so nothing the first run stores can reach the second.
        TempFolder data("motoroam-quality");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the game is started on it.
        std::ofstream(data.path() / "prefs.json") << prefs.dump();
        GameRun run =
            runGame("--headless --data-dir " + data.path().string() + " --scene " + scene + " --frames 2 --report -");
        // Stops here when the run failed, since parsing output that is not a report would throw
        // and hide the game's own error text.
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["quality"]["level"], 0);
        EXPECT_EQ(report["quality"]["name"], "Low");
    }
}

TEST_F(StoredQuality, TheStoredRenderScaleTakesEffectAndARecordWithoutOneKeepsTheLevelsOwn) {
    // The object is left open on purpose: the loop adds a case's extra field and the closing
    // brace.
    const std::string head = R"({"qualityLevel":1,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,)"
                             R"("bikeUpgrades":[])";
    const float medium = engine::QualitySettings::levels()[1].renderScale;
    const struct {
        const char* name;
        std::string fields;
        float scale;
    } cases[] = {{"none: a record from before the slider", "", medium},
                 {"chosen", R"(,"renderScale":0.8)", 0.8f},
                 {"beyond the range", R"(,"renderScale":7)", engine::QualitySettings::kMaxRenderScale},
                 {"negative", R"(,"renderScale":-1)", medium},
                 {"not a number", R"(,"renderScale":"sharp")", medium}};
    // The store isn't emptied between cases, and the order tells something: after 7 has been cut
    // to the maximum, -1 must give Medium's own scale again, so a rejected value may not simply
    // leave the last scale standing.
    for (const auto& c : cases) {
        store->setString(PrefKeys::SettingsSaves, head + c.fields + "}");
        Initialization::ApplyStoredQuality();
        EXPECT_EQ(services->quality().qualityLevel(), 1) << c.name;
        EXPECT_FLOAT_EQ(services->quality().renderScale(), c.scale) << c.name;
    }
}
