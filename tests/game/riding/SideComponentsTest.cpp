#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/Light.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/FlashingLights.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

class SideComponents : public RideFixture {};

TEST_F(SideComponents, KeyboardRidesTheBikeAndTheKeyStillHeldKeepsSteering) {
    BikeControl& b = startTrack();
    ride(kFrame);
    struct Step {
        const char* key;
        bool down;
        float accel, steer; // as the bike applies them
    };
    const Step steps[] = {
        {"W", true, 1, 0},  {"A", true, 1, -1}, {"D", true, 1, 1},
        {"A", false, 1, 1}, // D is still held: it keeps steering right
        {"A", true, 1, -1}, {"D", false, 1, -1}, // and the other way round
        {"A", false, 1, 0}, {"W", false, 0, 0},
        {"S", true, -1, 0}, {"S", false, 0, 0}, // still rolling: S brakes
    };
    for (const Step& s : steps) {
        s.down ? press(s.key) : release(s.key);
        ride(1.0f); // the eased keys and the handlebar get all the way there
        EXPECT_EQ(b.accel, s.accel) << s.key << (s.down ? " down" : " up");
        EXPECT_EQ(b.steer, s.steer) << s.key << (s.down ? " down" : " up");
    }
}

TEST_F(SideComponents, MoneyKeyAddsTenThousandOfEachOnReleaseOnlyWithTheTestersKeys) {
    struct Case {
        bool testersKeys;
        int gift;
    };
    // Without the keys first: the saves still hold nothing when the keys come on.
    for (const Case c : {Case{false, 0}, Case{true, 10000}}) {
        SCOPED_TRACE(c.testersKeys ? "--dev" : "a player's build");
        services->developer().testersKeys = c.testersKeys;
        startTrack();
        press("M");
        ride(kFrame);
        EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, 0);
        logLines.clear();
        release("M");
        ride(kFrame);
        EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, c.gift);
        EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_gold, c.gift);
        EXPECT_EQ(std::find(logLines.begin(), logLines.end(), "monney added") != logLines.end(), c.testersKeys);
    }
}

TEST_F(SideComponents, MinimapStaysAboveThePlayerHeadingUp) {
    BikeControl& b = startTrack(glm::vec4(12.0f, 0.5f, 30.0f, 90.0f));
    ride(0.5f);
    engine::Transform& map = engine->scenes().find("MinimapCamera")->transform();
    glm::vec3 bike = b.transform().position();
    EXPECT_NEAR(map.position().x, bike.x, 1e-3f);
    EXPECT_NEAR(map.position().z, bike.z, 1e-3f);
    EXPECT_NEAR(map.position().y, 120.0f, 1e-3f);
    EXPECT_NEAR(map.forward().y, -1.0f, 1e-3f); // straight down
    EXPECT_NEAR(map.up().x, -1.0f, 0.02f);      // the bike's heading (+X) at the bottom of the view
}

TEST_F(SideComponents, FlashingLightsTakeTurnsWithTheSiren) {
    engine::GameObject& holder = activeScene().createObject("Police");
    auto& lights = holder.addComponent<FlashingLights>();
    lights.red = activeScene().createObject("Red", &holder.transform()).addComponent<engine::Light>();
    lights.blue = activeScene().createObject("Blue", &holder.transform()).addComponent<engine::Light>();
    auto& siren = holder.addComponent<engine::AudioSource>();
    siren.setClip(services->clips().get("siren"));
    siren.setLoop(true);
    lights.siren = siren;
    runFrames(5);
    EXPECT_EQ(lights.red->intensity + lights.blue->intensity, 0.0f);
    EXPECT_FALSE(siren.isPlaying());

    lights.on = true;
    int redTurns = 0;
    int blueTurns = 0;
    for (int i = 0; i < 60; ++i) {
        runFrames(1, 1.0f / 60.0f);
        bool red = lights.red->intensity > 0.0f;
        bool blue = lights.blue->intensity > 0.0f;
        EXPECT_NE(red, blue); // exactly one at a time
        redTurns += red;
        blueTurns += blue;
    }
    EXPECT_GT(redTurns, 20);
    EXPECT_GT(blueTurns, 20);
    EXPECT_TRUE(siren.isPlaying());
    lights.on = false;
    runFrames(1);
    EXPECT_FALSE(siren.isPlaying());
}
