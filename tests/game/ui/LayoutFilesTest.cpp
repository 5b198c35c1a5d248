/*
 * Loads the real scenes and checks the interface that the layout files in the ui content folder
 * build there. One test walks the folder and loads the scene mapped to each file; the others look
 * widgets up by name, click them and compare their state with the game's. Names are the link
 * between layouts, scripts and tests, so renaming a widget in a layout shows up here. The geometry
 * checks compare on-screen rectangles with safe margins and with the minimap camera's viewport.
 */
#include "engine/content/ContentFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/LevelGM.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/riding/BikeCamera.h"
#include "support/RideFixture.h"
#include "support/ScreenShape.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// The scene that builds each layout file.
const std::map<std::string, std::string> kSceneOfLayout{{"garage.json", "MainGarage"},   {"ride.json", "TestTrack"},
                                                        {"upgrade.json", "MainGarage"},  {"paint.json", "MainGarage"},
                                                        {"settings.json", "MainGarage"}, {"notice.json", "MainGarage"},
                                                        {"video.json", "Launch"},        {"map.json", "Freeroam"},
                                                        {"controls.json", "MainGarage"}}; // the local video card
// Layouts a course builds with itself during a run; the course's own tests build them.
const std::set<std::string> kCourseLayouts{"driftx.json", "streetx.json", "parkour.json", "ghost.json"};

} // namespace

// Widgets are looked up afresh on each call, since loading a scene replaces the objects; don't
// keep a reference across a load.
class LayoutFiles : public RideFixture {
protected:
    // Returns the first object of that name in the scene's order. By default it skips anything
    // hidden, whether by its own flag or by a parent's.
    engine::GameObject& named(const std::string& name, bool includeInactive = false) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && (includeInactive || object->activeInHierarchy())) return *object;
        // The failure is recorded with the missing name, then the throw ends the test, because
        // there is no object to return a reference to.
        ADD_FAILURE() << "no " << name;
        throw std::runtime_error(name);
    }
    // Only finds visible widgets, so the panel holding them must be open before its rectangles are
    // asked for.
    engine::Rect rectOf(const std::string& name) { return named(name).getComponent<engine::UiRect>()->screenRect(); }
};

TEST_F(LayoutFiles, EveryLayoutBuildsInItsScene) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentFile::folder() / "ui")) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        // Skipped files aren't counted either, which keeps the total at the end comparable with
        // the map.
        if (kCourseLayouts.count(file)) continue;
        // A new layout file fails here until it gets an entry in one of the two tables above. The
        // test has to stop, as the lookup below needs the entry.
        ASSERT_TRUE(kSceneOfLayout.count(file)) << "a layout no scene builds";
        // Every operation the file names is one its scene offers, or the load would throw.
        EXPECT_NO_THROW(load(kSceneOfLayout.at(file)));
        ++files;
    }
    // Catches the opposite case, a table entry whose file is gone: with nine entries in the map,
    // eight files found would fail.
    EXPECT_EQ(files, static_cast<int>(kSceneOfLayout.size()));
}

TEST_F(LayoutFiles, TheGarageKeepsTheNamesScriptsAndTestsUse) {
    load("MainGarage");
    runFrames(1);
    // The garage opens on its main menu; every other panel waits for its button.
    for (const char* panel : {"generalBikeSelection", "arrows", "mainSelectionBikePanel", "bikePerforancePanel",
                              "controlFunctionsPanel", "currencyPanel"})
        EXPECT_TRUE(named(panel, true).activeSelf()) << panel;
    // activeSelf reads the panel's own flag, so a panel that is switched on under a hidden parent
    // still counts as open.
    for (const char* panel : {"playMenuPanel", "levelPanel", "lockPanel", "noMoney", "rateUs"})
        EXPECT_FALSE(named(panel, true).activeSelf()) << panel;
    // These names are matched in full, including what follows the colon, so "RateStar:1" and
    // "RateStar:5" are separate buttons. Hidden ones are included because most of their panels are
    // closed at this point.
    for (const char* control :
         {"ToggleNextCar:left", "ToggleNextCar:right", "EnableDisablePlayPanel", "EnableDisableUpgradeMenu",
          "EnableDisableRepaintMenu", "EnableDisableSettingsMenu", "ReturnToMainMenu", "GetSelectedBike", "BuyNewBike",
          "SelectBike", "GetFreeCoins", "RateStar:1", "RateStar:5", "RateUsYes", "RateUsNo",
          "SetLevelIndex:TimeTrial:0", "SetLevelIndex:DriftX:2"})
        EXPECT_NE(named(control, true).getComponent<engine::Button>(), nullptr) << control;
    EXPECT_TRUE(named("SpinArea").compareTag("CameraControl"));

    // The play panel must be open before the two mode buttons can be measured, as rectOf passes
    // over hidden widgets.
    named("EnableDisablePlayPanel").getComponent<engine::Button>()->click();
    runFrames(1);
    const engine::Rect traffic = rectOf("EnterTrafficMode"), free = rectOf("EnterFreeMode");
    EXPECT_LT(traffic.max.x, free.min.x) << "side by side, apart";
    // Screen y grows upwards, so the lower edge is min.y; the small tolerance absorbs float
    // rounding.
    EXPECT_GE(traffic.min.y, 40.0f - 1e-3f) << "above the bottom's safe margin";

    // modeIndex is static and outlives the scene, so the click's -2 would leak into later tests
    // unless it is put back at the end.
    const std::int32_t modeIndex = LevelGM::modeIndex;
    named("EnterFreeMode").getComponent<engine::Button>()->click();
    EXPECT_EQ(LevelGM::modeIndex, -2);
    EXPECT_EQ(SceneLoadingmanager::Instance()._playMode, SceneLoadingmanager::PlayMode::freeMode);
    // The click only asks for the scene. No frame runs after it, so the load stays pending and the
    // garage is still there.
    EXPECT_TRUE(engine->scenes().hasPendingLoad());
    LevelGM::modeIndex = modeIndex;
}

TEST_F(LayoutFiles, TheRideHudShowsTheBikeThroughTheWidgetsOfItsLayout) {
    startTrack();
    press("W");
    ride(2.0f);
    const auto& readouts = engine::findObjectOfType<BikeCamera>()->BikeUI;
    // Stops here if a readout wasn't wired to its widget, since the lines below dereference all
    // four.
    ASSERT_TRUE(readouts.speedText && readouts.GearText && readouts.speedSlider && readouts.barShiftGUI);
    EXPECT_EQ(readouts.speedText->gameObject().name(), "speedText");
    // The readout cuts the fraction off instead of rounding: a speed of 57.8 must read "57".
    EXPECT_EQ(readouts.speedText->text(), std::to_string(static_cast<int>(bike().speed)));
    // A bike that never moved would pass the comparison above with "0" on both sides.
    EXPECT_NE(readouts.speedText->text(), "0");
    EXPECT_EQ(readouts.GearText->gameObject().name(), "GearText");
    EXPECT_EQ(readouts.speedSlider->gameObject().name(), "speedSlider");
    EXPECT_GT(readouts.speedSlider->value(), readouts.speedSlider->minValue());
    EXPECT_EQ(readouts.barShiftGUI->gameObject().name(), "barShiftGUI");

    named("ChangeLevel").getComponent<engine::Button>()->click();
    runFrames(1);
    EXPECT_EQ(activeScene().name(), "MainGarage");
}

TEST_F(LayoutFiles, TheMinimapDrawsInsideItsFrameOnEveryScreenShape) {
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(2340, 1080), glm::vec2(2048, 1536)}) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        // The window shape is set before the track is loaded, so the HUD is laid out for it, and
        // it goes out of scope at the end of each pass.
        ScreenShape shape(window);
        startTrack();
        runFrames(1);
        const engine::Rect screen = engine::Canvas::screenRect();
        const engine::Rect frame = rectOf("minimapFrame");
        const glm::vec4 viewport = named("MinimapCamera").getComponent<engine::Camera>()->viewport;
        // The viewport holds fractions of the screen, corner first and then size. On a screen 1600
        // units wide starting at 0, an x of 0.75 puts the left edge at 1200, which must be the
        // frame's left edge.
        const glm::vec2 low = screen.min + glm::vec2(viewport.x, viewport.y) * screen.size();
        const glm::vec2 size = glm::vec2(viewport.z, viewport.w) * screen.size();
        EXPECT_NEAR(low.x, frame.min.x, 1e-2f);
        EXPECT_NEAR(low.y, frame.min.y, 1e-2f);
        EXPECT_NEAR(size.x, frame.width(), 1e-2f);
        EXPECT_NEAR(size.y, frame.height(), 1e-2f);
        // 400 / 356 is about 1.124; a frame stretched along with a wider window would miss it.
        EXPECT_NEAR(frame.width() / frame.height(), 400.0f / 356.0f, 1e-4f) << "the map keeps its shape";
        EXPECT_LE(frame.max.x, screen.max.x - 40.0f) << "in the top-right corner, inside the safe area";
        EXPECT_LE(frame.max.y, screen.max.y - 40.0f);
        EXPECT_GT(frame.min.x, screen.center().x);
    }
}
