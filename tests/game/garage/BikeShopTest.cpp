// The garage's upgrade, paint and settings panels, worked through the real garage scene and its
// layout files, and what they leave in the store and on the bike ridden afterwards.
#include "engine/audio/AudioMixer.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/BikePaintShop.h"
#include "game/garage/BikeSettings.h"
#include "game/garage/BikeUpgrades.h"
#include "game/garage/Selector.h"
#include "game/garage/UIManager.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "game/ui/GameSettings.h"
#include "support/RideFixture.h"

#include <iostream>
#include <string>

namespace {

// Compared with the bike's speed as the HUD counts it.
constexpr float kHundred = 100.0f;

} // namespace

// Drives the garage the way a player does: enterGarage() loads the scene, click() presses controls
// by their object name, and the results are read back from the save and from the bike on the
// turntable. Loading the garage a second time stands in for a restart, because the scene must then
// rebuild its state from the store.
class BikeShop : public RideFixture {
protected:
    // Money is written before the scene loads, so the garage starts with it. A cash of 0 means
    // "leave the save alone", not "make the player poor"; use setCash(0) for that. The one frame
    // lets the scene's objects start before a test presses anything.
    void enterGarage(std::int32_t cash = 0) {
        if (cash) setCash(cash);
        load("MainGarage");
        runFrames(1);
    }
    // Reads the whole save, changes one field and writes it back, so bikes and gold already stored
    // survive.
    void setCash(std::int32_t cash) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_dollars = cash;
        SaveSystem::SaveData(saves);
    }
    std::int32_t cash() { return SaveSystem::CreateOrGetSaves().currency_dollars; }
    // Finds hidden objects as well, which the checks on a closed notice depend on. The first
    // object of that name wins. With no match it records a failure and returns null, which click()
    // tests for.
    engine::GameObject* named(const std::string& name) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name) return object;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    // The player's press on a control, as a script's click finds it: active and taking input.
    void click(const std::string& name) {
        // An assertion inside a helper leaves only the helper: a press on a hidden control is
        // reported, and the test then carries on without it.
        engine::GameObject* object = named(name);
        ASSERT_TRUE(object && object->activeInHierarchy()) << name;
        // A button is tried first; whatever has none is taken to be a toggle.
        if (auto* button = object->getComponent<engine::Button>()) return button->click();
        object->getComponent<engine::Toggle>()->click();
    }
    std::string text(const std::string& name) { return named(name)->getComponent<engine::Text>()->text(); }
    UIManager& menus() { return UIManager::Instance(); }
    // Looked up anew on each call, because paging and reloading the scene both change which bike
    // object is on the turntable. Don't keep the reference across either.
    BikeSettings& shownBike() {
        return *engine::findObjectOfType<Selector>()->CurrentBike().getComponent<BikeSettings>();
    }
    engine::Color bodyShown() { return shownBike().bodyColor.shownColor(); }
    engine::Color rimsShown() { return shownBike().wheelsColor.shownColor(); }
    // Ten frames are 0.2 s at 0.02 s a frame, twice the preview's interval, so the new colour has
    // been picked up when this returns.
    void pick(const engine::Color& color) {
        engine::findObjectOfType<engine::ColorPicker>()->setColor(color);
        runFrames(10); // the preview follows the picker every 0.1 s
    }
    // Seconds from standing to 100 on the HUD, throttle held, on the test track.
    float zeroToHundred() {
        // Loads the track, so whatever scene was open is left and the bike is set up again from
        // the store. That is what makes a run before and a run after a purchase comparable.
        startTrack();
        press("W");
        float seconds = 0.0f;
        // The callback is both clock and finish line: it adds a frame's time at each call and
        // returns true once the bike reaches 100.
        ride(30.0f, [&] {
            seconds += kFrame;
            return bike().speed >= kHundred;
        });
        // Lets go of the throttle, so the key isn't still held in the garage or in the next run.
        release("W");
        return seconds;
    }
};

// Opening the panel is itself what creates the lines, so a first look at the menu already writes
// to the settings record.
TEST_F(BikeShop, OpeningTheUpgradesStoresFiveFreshLinesForTheShownBike) {
    enterGarage();
    click("EnableDisableUpgradeMenu");
    EXPECT_TRUE(named("upgradeBikePanel")->activeInHierarchy());
    const SettingsSaves settings = SaveSystem::CreateOrGetSettingsSaves();
    ASSERT_EQ(settings.bikeUpgrades.size(), 5u);
    for (const BikeUpgradeSaves& line : settings.bikeUpgrades) {
        EXPECT_EQ(line.bikeIndex, 0);
        EXPECT_EQ(line.lvl, 0);
        EXPECT_EQ(line.maxLvl, 5);
        EXPECT_EQ(line.priceForUpdate, 2000);
    }
    // The labels are found by composed names, such as "engineLvlText" and "enginePriceText", so
    // renaming one in the layout breaks this loop.
    for (const char* part : {"engine", "turbo", "tires", "transmission", "suspension"}) {
        EXPECT_EQ(text(std::string(part) + "LvlText"), "0") << part;
        EXPECT_EQ(text(std::string(part) + "PriceText"), "2000") << part;
    }
    click("ReturnToMainMenu");
    // Still five after the menu closes: lines that exist are reused and not appended a second
    // time.
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves().bikeUpgrades.size(), 5u) << "asked again, stored once";
}

// Rides, buys one engine level, then rides again. The money is exactly the first level's price,
// which pins the boundary: having as much as the price is enough.
TEST_F(BikeShop, AnEngineLevelBoughtWithExactly2000RaisesTheBikeAndIsFeltOnTheRoad) {
    const float before = zeroToHundred();
    // Read while the track is still loaded, since bike() is the ridden one and the garage replaces
    // it.
    const float basePower = bike().bikeSetting.bikePower;
    enterGarage(2000);
    const float speedBefore = shownBike().bikeData->maxSpeed;
    click("EnableDisableUpgradeMenu");
    click("BuyBikeUpgrade:0");
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(text("engineLvlText"), "1");
    // The price grows by 2000 a level: 2000 for the first, 4000 for the second.
    EXPECT_EQ(text("enginePriceText"), "4000");
    EXPECT_EQ(shownBike().bikeData->maxSpeed, speedBefore + 10.0f);
    const BikeSaves stored = SaveSystem::GetBikeByIndex(0);
    // The save holds whole numbers, hence the cast of the float the bike carries.
    EXPECT_EQ(stored.bikeStats.speedStat, static_cast<std::int32_t>(speedBefore + 10.0f));
    EXPECT_TRUE(stored.purchased && stored.selected);
    const BikeUpgradeSaves line = SaveSystem::GetBikeUpgradeSettings(UpgradeParts::ENGINE, 0);
    EXPECT_EQ(line.lvl, 1);
    EXPECT_EQ(line.priceForUpdate, 4000);

    // Ridden afterwards, from the stored values alone (the catalogue's record back at its base).
    shownBike().bikeData->maxSpeed = speedBefore;
    const float after = zeroToHundred();
    // One level has to arrive on the ridden bike as 10 more power. With the shared record set back
    // above, the stored statistic is the only place it can come from.
    EXPECT_EQ(bike().bikeSetting.bikePower, basePower + 10.0f);
    // Asks for a gain of more than 3 percent, so the level is felt and not just measurable: a run
    // of 10 s before must take less than 9.7 s after.
    EXPECT_LT(after, before * 0.97f) << "0-100 in " << before << " s before, " << after << " s after";
    RecordProperty("zeroToHundredBefore", std::to_string(before));
    RecordProperty("zeroToHundredAfter", std::to_string(after));
    std::cout << "0-100 km/h on the HUD: " << before << " s before, " << after << " s after one engine level\n";
}

// A refusal has two causes, too little money and no level left to buy, and the checks compare the
// stored text whole, so a partial write would show as well.
TEST_F(BikeShop, APurchaseThatCannotBeMadeChangesNothingAndShowsTheNoticeOnlyBelow2000) {
    struct Case {
        std::int32_t cash;
        std::int32_t level; // of the engine before the purchase
        // Follows the 2000 threshold and not the price asked. With 3000 at level 1 the price is
        // 4000, so nothing is bought, yet no notice appears; with 1000 at the highest level it
        // does.
        bool notice;
    };
    // A damaged save's level above the highest buys nothing either.
    const Case cases[] = {{1000, 5, true}, {50000, 5, false}, {50000, 6, false}, {3000, 1, false}, {1999, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " at level " + std::to_string(c.level));
        // Without this the engine line of the previous case would still be in the store.
        store->deleteAll();
        // Has to be stored before the panel opens, which then finds this line instead of making a
        // fresh one. The price follows the level: 2000 at level 0, 4000 at level 1, 12000 at level
        // 5.
        SaveSystem::SaveBikeUpgrades(UpgradeParts::ENGINE, c.level, 5, 2000 + 2000 * c.level, 0);
        enterGarage(c.cash);
        click("EnableDisableUpgradeMenu");
        // Taken after the menu has opened, because opening it stores missing upgrade lines. Taken
        // earlier, the comparison would fail without any purchase.
        const std::string savesBefore = store->getString(PrefKeys::Saves);
        const std::string settingsBefore = store->getString(PrefKeys::SettingsSaves);
        const float speed = shownBike().bikeData->maxSpeed;
        click("BuyBikeUpgrade:0");
        EXPECT_EQ(store->getString(PrefKeys::Saves), savesBefore);
        EXPECT_EQ(store->getString(PrefKeys::SettingsSaves), settingsBefore);
        EXPECT_EQ(shownBike().bikeData->maxSpeed, speed);
        EXPECT_EQ(named("noMoney")->activeSelf(), c.notice);
        // Long enough for the notice to run out, and it also leaves the next case without one.
        runFrames(110); // 2.2 s
        EXPECT_FALSE(named("noMoney")->activeSelf()) << "gone after 2 s";
    }
}

// Buys one level of all five parts on the same bike and checks after each that a single value rose
// by 10 and the other two stood still.
TEST_F(BikeShop, EachPartRaisesItsOwnValueOfTheShownBikeOnly) {
    struct Case {
        int part;
        // A pointer to member, so one loop can check the raised value and the untouched ones
        // alike.
        float BikeData::* value;
    };
    // Five parts share three values: 0 and 4 raise speed, 1 and 2 handling, 3 offroad. So speed
    // and handling end 20 above their start and offroad 10.
    const Case cases[] = {{0, &BikeData::maxSpeed},
                          {4, &BikeData::maxSpeed},
                          {2, &BikeData::handling},
                          {1, &BikeData::handling},
                          {3, &BikeData::offroad}};
    enterGarage(30000);
    // A reference to the live record, so it shows each purchase without being fetched again.
    BikeData& data = *shownBike().bikeData;
    for (const Case& c : cases) {
        // A copy, taken anew for each part: the values add up over the loop, and comparing with
        // the very first state would fail at the second part that raises speed.
        const BikeData before = data;
        // Goes straight to the menu's method, so the upgrade panel needn't be open.
        menus().BuyBikeUpgrade(c.part);
        for (float BikeData::* value : {&BikeData::maxSpeed, &BikeData::handling, &BikeData::offroad})
            EXPECT_EQ(data.*value, before.*value + (value == c.value ? 10.0f : 0.0f)) << c.part;
    }
    const BikeSaves stored = SaveSystem::GetBikeByIndex(0);
    EXPECT_EQ(stored.bikeStats.speedStat, static_cast<std::int32_t>(data.maxSpeed));
    EXPECT_EQ(stored.bikeStats.handlingStat, static_cast<std::int32_t>(data.handling));
    EXPECT_EQ(stored.bikeStats.offroadStat, static_cast<std::int32_t>(data.offroad));
    // Five different lines at their first price: 30000 - 10000 leaves 20000.
    EXPECT_EQ(cash(), 30000 - 5 * 2000);
    // A part number beyond the five must be refused and reported as not bought, even though the
    // money would be enough.
    EXPECT_FALSE(BikeUpgrades::Instance().BuyBikeUpgrade(7, shownBike(), 0).bought) << "no such part";

    // Bike 1's engine keeps its own level.
    BikeUpgrades::Instance().GetUpgradeSaves(1);
    // The lines held by BikeUpgrades belong to the bike last loaded, so a bike's index has to be
    // loaded before its levels are read. Loading bike 0 again shows that its level was kept and
    // not overwritten by bike 1's.
    EXPECT_EQ(BikeUpgrades::Instance().EngineUpgrade.lvl, 0);
    BikeUpgrades::Instance().GetUpgradeSaves(0);
    EXPECT_EQ(BikeUpgrades::Instance().EngineUpgrade.lvl, 1);
}

// Follows one paint job through its whole life: unpainted, previewed, paid, garage left and
// entered again, and ridden.
TEST_F(BikeShop, AFreshSaveKeepsTheCataloguesLookAndAPaidRedBodyStaysAfterARestartAndInTheWorld) {
    enterGarage();
    const BikeEntry& scout = BikeCatalogue::bike(0);
    // The save already names a body colour before anything is painted. It must not reach the bike,
    // or a new player would see this instead of the catalogue's colour.
    EXPECT_EQ(SaveSystem::GetBikeByIndex(0).colorBody, "#00FF82");
    EXPECT_EQ(bodyShown(), scout.bodyColor) << "never painted: the catalogue's colour, not the save's green";
    EXPECT_EQ(rimsShown(), scout.wheelColor);

    // Set while the garage is open: the purchase below must go by the stored amount, not by what
    // the scene read when it started.
    setCash(5000);
    click("EnableDisableRepaintMenu");
    EXPECT_TRUE(named("repaintBikePanel")->activeInHierarchy());
    // Gives the preview time to act, so that a picker starting on some other colour would be
    // caught repainting the bike.
    runFrames(10);
    EXPECT_EQ(bodyShown(), scout.bodyColor) << "opening alone changes nothing";
    pick({1, 0, 0, 1});
    EXPECT_EQ(bodyShown(), (engine::Color{1, 0, 0, 1})) << "previewed on the turntable";
    EXPECT_EQ(rimsShown(), scout.wheelColor);
    click("RepaintBike");
    EXPECT_EQ(cash(), 0);
    // Paid colours are written as eight digits with alpha: red 1, green 0, blue 0, alpha 1 becomes
    // FF 00 00 FF. The six-digit form above is the unpainted default.
    EXPECT_EQ(SaveSystem::GetBikeByIndex(0).colorBody, "#FF0000FF");
    EXPECT_EQ(SaveSystem::GetBikeByIndex(0).colorWheels, "#2B2B2BFF") << "the rims' colour is committed too";
    click("ReturnToMainMenu");
    EXPECT_EQ(bodyShown(), (engine::Color{1, 0, 0, 1})) << "paid: back keeps it";

    // The scene is loaded again, so the red has to come from the save and not from what the
    // preview left on the old bike.
    enterGarage();
    EXPECT_EQ(bodyShown(), (engine::Color{1, 0, 0, 1})) << "after a restart";
    startTrack();
    EXPECT_EQ(bike().getComponent<BikeSettings>()->bodyColor.shownColor(), (engine::Color{1, 0, 0, 1}))
        << "and on the bike ridden in the world";
}

// One short of the 5000 that a repaint costs, so the refusal is checked right at its edge.
TEST_F(BikeShop, AnUnpaidPreviewIsDroppedOnBackAndWithTooLittleCashNothingIsStored) {
    enterGarage(4999);
    // Copies of both colours, needed later to show that going back restores them.
    const engine::Color body = bodyShown(), rims = rimsShown();
    const std::string savesBefore = store->getString(PrefKeys::Saves);
    click("EnableDisableRepaintMenu");
    pick({0, 0, 1, 1});
    // The toggles decide which part the picker paints. Switching must load that part's colour into
    // the picker first, or the rims would at once take on the body's blue.
    click("rimsToggle");
    EXPECT_EQ(engine::findObjectOfType<engine::ColorPicker>()->color(), rims) << "the picker moves to the rims";
    pick({1, 1, 0, 1});
    EXPECT_EQ(bodyShown(), (engine::Color{0, 0, 1, 1})) << "the part left behind keeps its preview";
    EXPECT_EQ(rimsShown(), (engine::Color{1, 1, 0, 1}));
    click("RepaintBike");
    EXPECT_EQ(store->getString(PrefKeys::Saves), savesBefore) << "nothing paid or stored";
    EXPECT_TRUE(named("noMoney")->activeSelf());
    click("ReturnToMainMenu");
    // Going back after a refused payment drops both previews, including the one on the part that
    // was not selected last.
    EXPECT_EQ(bodyShown(), body);
    EXPECT_EQ(rimsShown(), rims);
    runFrames(110);
    EXPECT_FALSE(named("noMoney")->activeSelf());
    // Checked again some two seconds later, so a preview still running behind the closed menu
    // would be noticed.
    EXPECT_EQ(bodyShown(), body);

    // Paid after all, with the body chosen again: the rims keep and commit their last preview.
    setCash(5000);
    // The earlier previews were dropped on going back, so both parts are chosen anew here, rims
    // first.
    click("EnableDisableRepaintMenu");
    click("rimsToggle");
    pick({1, 1, 0, 1});
    click("bodyToggle");
    pick({1, 0, 0, 1});
    click("RepaintBike");
    EXPECT_EQ(SaveSystem::GetBikeByIndex(0).colorBody, "#FF0000FF");
    // Yellow is full red and green without blue. It is stored although the body was the selected
    // part when the player paid, as one payment commits both.
    EXPECT_EQ(SaveSystem::GetBikeByIndex(0).colorWheels, "#FFFF00FF");
}

// Two things are kept apart here: a change acts on the engine at once, while the record in the
// store waits for the settings menu to close.
TEST_F(BikeShop, TheSettingsShowTheRecordAndAreStoredOnlyWhenTheirMenuCloses) {
    enterGarage();
    // With no record yet, what comes back has to equal a default-built SettingsSaves. It also
    // serves below as the state that must still be stored while the menu is open.
    const SettingsSaves fresh = SaveSystem::CreateOrGetSettingsSaves();
    EXPECT_EQ(fresh, SettingsSaves());
    // The number after the colon is the option's position in its list, so ":0" is the first choice
    // of each.
    for (const char* first : {"qualitySettingsList:0", "counterSettingsList:0", "controlsSettingsList:0"})
        EXPECT_TRUE(named(first)->getComponent<engine::Toggle>()->isOn()) << first;
    EXPECT_EQ(services->quality().qualityLevel(), 0) << "the engine runs the level the record holds";
    EXPECT_EQ(engine::AudioMixer::main().getFloat("volume"), 0.0f);

    click("EnableDisableSettingsMenu");
    click("qualitySettingsList:2");
    EXPECT_EQ(services->quality().qualityLevel(), 2) << "at once";
    click("counterSettingsList:1");
    click("controlsSettingsList:1");
    named("audioSlider")->getComponent<engine::Slider>()->setValue(-20.0f);
    EXPECT_EQ(engine::AudioMixer::main().getFloat("volume"), -20.0f) << "the music changes at once";
    // Quality, unit, controls and volume have all been changed by now, and the record is still the
    // one from before.
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves(), fresh) << "not stored before closing";
    click("ReturnToMainMenu");
    const SettingsSaves stored = SaveSystem::CreateOrGetSettingsSaves();
    EXPECT_EQ(stored.qualityLevel, 2);
    EXPECT_EQ(stored.calculateMethod, 1);
    EXPECT_EQ(stored.controlMethod, 1);
    EXPECT_EQ(stored.musicVolume, -20.0f);

    // Saving with another menu open stores nothing.
    click("EnableDisableUpgradeMenu");
    click("ReturnToMainMenu"); // stores the upgrade lines it loads, and no settings
    // Taken after the upgrade menu has been open once. Its first opening writes the five lines
    // into this same settings record, and that would look like a settings save.
    const std::string settingsBefore = store->getString(PrefKeys::SettingsSaves);
    click("EnableDisableUpgradeMenu");
    // Called directly with the upgrade menu open: the method itself must see that the settings
    // menu isn't the one showing.
    engine::findObjectOfType<GameSettings>()->SaveCurrentSettings();
    EXPECT_EQ(store->getString(PrefKeys::SettingsSaves), settingsBefore);

    startTrack();
    runFrames(1);
    // The unit chosen in the garage, option 1, reaches the HUD of a newly loaded scene through the
    // store.
    EXPECT_EQ(text("speedUnitText"), "mi/h") << "the next ride's HUD";
}

// The record and the engine disagree on purpose: the record says level 0, the engine runs level 2
// at a scale of 0.85. The menu has to show the engine's state.
TEST_F(BikeShop, TheSettingsOpenOnTheQualityInUseWhateverChangedItSinceTheGarageBegan) {
    enterGarage();                          // a fresh record: Low shown
    services->quality().setQualityLevel(2); // as a first start's frame measuring leaves it
    // Set after the level, because choosing a level brings its own scale and would replace this
    // one.
    services->quality().setRenderScale(0.85f);
    click("EnableDisableSettingsMenu");
    EXPECT_TRUE(named("qualitySettingsList:2")->getComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(named("qualitySettingsList:0")->getComponent<engine::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(named("renderScaleSlider")->getComponent<engine::Slider>()->value(), 0.85f);
    EXPECT_EQ(services->quality().qualityLevel(), 2) << "opening changes nothing";
    // Moving the controls to match must not count as the player's choice. If setting the toggle
    // also applied the level, the level's own scale would replace 0.85.
    EXPECT_FLOAT_EQ(services->quality().renderScale(), 0.85f);
}

TEST_F(BikeShop, TheResolutionSliderScalesTheViewAtOnceALevelBringsItsOwnAndTheChoiceIsKept) {
    enterGarage();
    // Belongs to the garage loaded above and is good until the next enterGarage(), after which the
    // slider is looked up again.
    engine::Slider& slider = *named("renderScaleSlider")->getComponent<engine::Slider>();
    const auto& levels = engine::QualitySettings::levels();
    EXPECT_FLOAT_EQ(slider.value(), levels[0].renderScale) << "a fresh record: the level's own";

    click("EnableDisableSettingsMenu");
    click("qualitySettingsList:1");
    EXPECT_FLOAT_EQ(slider.value(), levels[1].renderScale) << "a level brings its own scale";
    // The level comes first and the scale second. The other way round, the level would overwrite
    // the chosen 0.9.
    slider.setValue(0.9f);
    EXPECT_FLOAT_EQ(services->quality().renderScale(), 0.9f) << "at once";
    EXPECT_EQ(services->quality().qualityLevel(), 1);
    click("ReturnToMainMenu");
    EXPECT_FLOAT_EQ(SaveSystem::CreateOrGetSettingsSaves().renderScale, 0.9f);

    // Moves the engine off the stored choice, so the checks below can pass only if entering the
    // garage applies the record.
    services->quality().setQualityLevel(0); // as another start would find the engine
    enterGarage();
    EXPECT_FLOAT_EQ(services->quality().renderScale(), 0.9f) << "the stored choice is applied";
    EXPECT_EQ(services->quality().qualityLevel(), 1);
    // The stored level 1 must be applied without its own scale winning over the stored one, both
    // in the engine and on the slider.
    EXPECT_FLOAT_EQ(named("renderScaleSlider")->getComponent<engine::Slider>()->value(), 0.9f);
}

// Out-of-range numbers from the store are brought to the nearest option instead of leaving a list
// with nothing chosen.
TEST_F(BikeShop, StoredSettingsAreShownAndAppliedAtTheNextStartAndAStoredLevelBeyondTheListShowsTheNearest) {
    struct Case {
        std::int32_t quality, unit;
        const char* qualityShown;
        const char* unitShown;
        int level;
    };
    // Both ends are covered: quality 9 becomes 2, the last level, unit 5 becomes 1, and quality -3
    // becomes 0.
    const Case cases[] = {{1, 1, "qualitySettingsList:1", "counterSettingsList:1", 1},
                          {9, 5, "qualitySettingsList:2", "counterSettingsList:1", 2},
                          {-3, 0, "qualitySettingsList:0", "counterSettingsList:0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        store->deleteAll();
        // Stored before the garage loads, since the record is read and applied as the scene
        // starts.
        SaveSystem::SaveSettingsData(SettingsSaves(c.quality, -35.0f, c.unit, 0));
        enterGarage();
        EXPECT_TRUE(named(c.qualityShown)->getComponent<engine::Toggle>()->isOn());
        EXPECT_TRUE(named(c.unitShown)->getComponent<engine::Toggle>()->isOn());
        EXPECT_EQ(services->quality().qualityLevel(), c.level);
        EXPECT_EQ(engine::AudioMixer::main().getFloat("volume"), -35.0f);
        EXPECT_EQ(named("audioSlider")->getComponent<engine::Slider>()->value(), -35.0f);
    }
    // Rides with the last case's record, whose unit is 0. Reordering the cases changes the label
    // expected here.
    startTrack();
    runFrames(1);
    EXPECT_EQ(text("speedUnitText"), "km/h") << "kilometres keep the layout's label";
}

// Ownership is guarded twice: the buttons refuse input, and the methods behind them refuse too.
// Buying the bike lifts both.
TEST_F(BikeShop, ABikeNotOwnedTakesNeitherUpgradesNorPaintUntilItIsBought) {
    enterGarage(50000);
    click("ToggleNextCar:right"); // bike 1, for sale
    for (const char* shop : {"EnableDisableUpgradeMenu", "EnableDisableRepaintMenu"}) {
        const engine::GameObject& button = *named(shop);
        // The button stays in place and only stops taking input. click() would not notice that, as
        // it checks whether the object is active.
        EXPECT_FALSE(button.getComponent<engine::Button>()->acceptsInput()) << shop;
        EXPECT_LT(button.getComponent<engine::FadingGroup>()->effectiveAlpha(), 1.0f)
            << shop << " shows it is not offered";
    }
    // Called all the same, neither stores anything: an upgrade would have stored the bike as owned.
    const std::string savesBefore = store->getString(PrefKeys::Saves);
    const float speed = shownBike().bikeData->maxSpeed;
    // Skips the buttons and calls the menu, with 50000 in hand, so money can't be the reason for
    // the refusal.
    menus().BuyBikeUpgrade(0);
    menus().RepaintBike();
    EXPECT_EQ(store->getString(PrefKeys::Saves), savesBefore);
    EXPECT_EQ(shownBike().bikeData->maxSpeed, speed);
    EXPECT_FALSE(SaveSystem::GetBikeByIndex(1).purchased);

    click("BuyNewBike");
    click("EnableDisableUpgradeMenu");
    click("BuyBikeUpgrade:0");
    // With bike 1 at 15000, the purchase and one engine level leave 50000 - 15000 - 2000 = 33000.
    EXPECT_EQ(cash(), 50000 - BikeCatalogue::bike(1).data->price_dollars - 2000) << "owned: the shop is open";
    // Measured from the speed read before the refused attempt, so this also shows that exactly one
    // level was applied.
    EXPECT_EQ(shownBike().bikeData->maxSpeed, speed + 10.0f);
    click("ReturnToMainMenu");
    click("ToggleNextCar:right"); // bike 2, for sale again
    // The buttons follow the bike on show, not the last purchase: closed again for bike 2 and open
    // on the way back to bike 1.
    EXPECT_FALSE(named("EnableDisableRepaintMenu")->getComponent<engine::Button>()->acceptsInput());
    click("ToggleNextCar:left");
    EXPECT_TRUE(named("EnableDisableRepaintMenu")->getComponent<engine::Button>()->acceptsInput());
}
