// The controls record in the real store: read leniently, with one log line for a damaged value,
// and rebinding that never leaves one control on two actions.
#include "game/input/ControlBindings.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "support/GameFixture.h"

#include <algorithm>

// The store and logLines used below come from GameFixture.
class ControlSavesTest : public GameFixture {};

TEST_F(ControlSavesTest, AFreshStoreHasTheDefaultsAndKeepsWhatIsSaved) {
    EXPECT_EQ(SaveSystem::CreateOrGetControlSaves(), ControlSaves{});
    ControlSaves saves;
    // Bindings, tilt and throttle setting are all set, so the comparison after saving covers each
    // of these parts of the record.
    saves.bindings.rebind(ControlAction::camera, ControlBindings::Device::keyboard, "V");
    saves.tilt = {0.25f, 0.05f, 2.0f};
    saves.autoThrottle = true;
    SaveSystem::SaveControlSaves(saves);
    EXPECT_EQ(SaveSystem::CreateOrGetControlSaves(), saves);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ControlSavesTest, ADamagedValueFallsBackToTheDefaultsWithOneLogLine) {
    // Whatever the fault, the bindings come back whole as the defaults, never half read. The fifth
    // text has two faults and still gives a single line.
    const char* damaged[] = {
        "{\"bindings\": {\"throttle\": ",                                             // cut short
        "[1, 2, 3]",                                                                  // no record
        "{\"bindings\": {\"throttle\": {\"key\": \"W\", \"pad\": \"Pad Z\"}}}",       // no such button
        "{\"bindings\": {\"throttle\": {\"key\": \"S\", \"pad\": \"Pad RT\"}}}",      // the brake's key too
        "{\"bindings\": {\"boost\": {\"key\": \"\", \"pad\": \"Pad B\"}}, \"x\": 1}", // empty key, a stray field
        "{\"tilt\": {\"deadZone\": 9, \"sensitivity\": -1}}",                         // beyond the sliders
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Without emptying the store, the ".damaged" copy left by the previous text would satisfy
        // the last check of this one.
        store->deleteAll();
        logLines.clear();
        store->setString(PrefKeys::ControlSaves, text);
        // This first read does all the work: it falls back, logs, sets the old text aside under
        // "ControlSaves.damaged" and stores a whole record, which is why the second read stays
        // silent.
        const ControlSaves read = SaveSystem::CreateOrGetControlSaves();
        EXPECT_EQ(read.bindings, ControlBindings());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("ControlSaves"), std::string::npos) << logLines[0];
        SaveSystem::CreateOrGetControlSaves(); // said once: the record was stored again whole
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_TRUE(store->hasKey("ControlSaves.damaged")); // its text kept
    }
}

TEST_F(ControlSavesTest, ARebindSwapsWithTheActionThatHeldTheControl) {
    using Device = ControlBindings::Device;
    // Here displaced is the action expected to lose the control, and displacedNow what it holds
    // afterwards: the control the rebound action had before. Throttle taking S from the brake
    // leaves the brake with W.
    struct Case {
        ControlAction action;
        Device device;
        const char* control;
        std::optional<ControlAction> displaced;
        const char* displacedNow;
    };
    const Case cases[] = {
        {ControlAction::throttle, Device::keyboard, "Up", std::nullopt, ""},
        {ControlAction::throttle, Device::keyboard, "S", ControlAction::brake, "W"},
        {ControlAction::throttle, Device::keyboard, "left shift", ControlAction::boost, "W"}, // named another way
        {ControlAction::handBrake, Device::controller, "Pad Start", ControlAction::pause, "Pad A"},
        {ControlAction::pause, Device::keyboard, "Escape", std::nullopt, ""}, // its own control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Fresh defaults for each case, so one swap cannot alter what the next one starts from.
        ControlBindings bindings;
        const auto swap = bindings.rebind(c.action, c.device, c.control);
        EXPECT_EQ(bindings.control(c.action, c.device), c.control);
        // Both optionals must agree before either is dereferenced below; a case that displaces
        // nobody ends at the next line.
        ASSERT_EQ(swap.has_value(), c.displaced.has_value());
        if (!swap) continue;
        EXPECT_EQ(swap->displaced, *c.displaced);
        EXPECT_EQ(bindings.control(*c.displaced, c.device), c.displacedNow);
        // The last argument leaves the action itself out of the search, so any holder found would
        // be a second action on the same control.
        for (const ControlActionInfo& info : kControlActions)
            EXPECT_EQ(bindings.holder(c.device, bindings.control(info.action, c.device), info.action), std::nullopt);
    }
}
