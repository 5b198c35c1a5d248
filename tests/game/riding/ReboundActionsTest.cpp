// Every action that is not throttle or steering, rebound in the stored controls record: the next
// ride answers to the new key and controller button and no longer to the old key.
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/riding/BikeCamera.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

#include <functional>

class ReboundActions : public RideFixture {
protected:
    BikeCamera& camera() { return *GameManager::Instance().bikeCamera; }
    void tap(const std::string& control) {
        const bool pad = engine::Input::isControllerButton(control);
        if (pad) engine->input().queueButton(control, true);
        else press(control.c_str());
        ride(kFrame);
        if (pad) engine->input().queueButton(control, false);
        else release(control.c_str());
        ride(kFrame);
    }
};

TEST_F(ReboundActions, EachAnswersToItsNewControlsOnly) {
    using Device = ControlBindings::Device;
    struct Case {
        ControlAction action;
        const char* oldKey;
        const char* newKey;
        const char* newPad;
        bool manualBike;
        std::function<int()> state; // what the action changes, read as a count
    };
    const Case cases[] = {
        {ControlAction::camera, "C", "V", "Pad X", false, [this] { return camera().Switch; }},
        {ControlAction::reset, "G", "R", "Pad LS", false, [this] { return camera().restTime > 0.0f ? 1 : 0; }},
        {ControlAction::pause, "Escape", "P", "Pad Guide", false,
         [] { return engine::Engine::current().time().timeScale() == 0.0f ? 1 : 0; }},
        {ControlAction::shiftUp, "PageUp", "E", "Pad Y", true, [this] { return bike().currentGear; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newKey);
        store->deleteAll();
        if (c.manualBike) SaveSystem::SavePurchasedBike(3, true, true, 0, 0, nullptr); // the manual twin
        ControlSaves saves;
        saves.bindings.rebind(c.action, Device::keyboard, c.newKey);
        saves.bindings.rebind(c.action, Device::controller, c.newPad);
        SaveSystem::SaveControlSaves(saves);
        startTrack();
        ride(1.5f); // past the first gear change's wait
        const int before = c.state();
        tap(c.oldKey);
        EXPECT_EQ(c.state(), before) << "the old key";
        tap(c.newKey);
        const int afterKey = c.state();
        EXPECT_NE(afterKey, before) << "the new key";
        if (c.action == ControlAction::pause) tap(c.newKey); // unpaused again
        ride(2.5f); // a reset waits two seconds for the next, a gear change one
        const int beforePad = c.state();
        tap(c.newPad);
        EXPECT_NE(c.state(), beforePad) << "the new controller button";
        if (c.action == ControlAction::pause) tap(c.newPad); // unpaused for the next case
    }
}
