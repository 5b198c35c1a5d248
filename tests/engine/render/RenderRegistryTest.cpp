/*
 * Checks which lights the render list of the current engine holds as engines nest, a scene load
 * goes through and objects are switched off and on.
 */
#include "engine/render/RenderRegistry.h"
#include "engine/render/Light.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
Light& light(const char* name) { return createObject(name).addComponent<Light>(); }
std::vector<Light*> listed() { return RenderRegistry<Light>::items(); }
} // namespace

TEST(RenderRegistry, AnEngineSeesOnlyTheItemsOfItsOwnScenes) {
    EXPECT_TRUE(listed().empty()) << "no engine, nothing to draw";
    Engine outer;
    Light& sun = light("Sun");
    {
        // With two engines alive the newer one is in charge: the lamp below is created in its
        // scene, and the end of this block hands the list back to the outer engine.
        Engine inner;
        EXPECT_TRUE(listed().empty()) << "the outer engine's sun is not the inner one's";
        Light& lamp = light("Lamp");
        EXPECT_EQ(listed(), std::vector<Light*>{&lamp});
    }
    EXPECT_EQ(listed(), std::vector<Light*>{&sun});
    sun.gameObject().setActive(false);
    EXPECT_TRUE(listed().empty());
}

TEST(RenderRegistry, AnObjectThatSurvivesTheLoadIsStillListedAndLeavesWhenDisabled) {
    Engine engine;
    engine.scenes().setBuildList({{"Launch", {}}, {"MainGarage", {}}});
    // This light belongs to the scene that is about to be replaced, so the load has to take it off
    // the list.
    light("Left behind");
    Light& kept = light("Kept");
    dontDestroyOnLoad(kept.gameObject());
    EXPECT_EQ(listed().size(), 2u);

    engine.scenes().loadScene("MainGarage");
    engine.scenes().processPendingLoad();
    EXPECT_EQ(listed(), std::vector<Light*>{&kept});
    kept.gameObject().setActive(false);
    EXPECT_TRUE(listed().empty()) << "its entry moved with it, so disabling it there takes it off";
    kept.gameObject().setActive(true);
    EXPECT_EQ(listed(), std::vector<Light*>{&kept});
}
