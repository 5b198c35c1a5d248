#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/FlashingLights.h"
#include "game/save/SaveSystem.h"
#include "support/OffscreenWindow.h"
#include "support/RideFixture.h"
#include "support/ScreenShape.h"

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
        {"W", true, 1, 0},  {"A", true, 1, -1},
        {"D", true, 1, 1},  {"A", false, 1, 1},  // D is still held: it keeps steering right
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
    EXPECT_EQ(map.gameObject().getComponent<engine::Camera>()->pictureTurn, 180.0f); // and the picture turned round
}

// The minimap as the renderer draws it into its frame on the HUD, read back from an offscreen
// picture.
class MinimapPicture : public RideFixture {
protected:
    static constexpr glm::ivec2 kWindow{640, 360};

    void SetUp() override {
        RideFixture::SetUp();
        std::string error;
        window_ = testsupport::openOffscreenWindow(kWindow, error);
        if (!window_) GTEST_SKIP() << error;
        renderer_ = std::make_unique<engine::Renderer>(window_->gles());
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        RideFixture::TearDown();
    }

    // Where the marker shows in the minimap, from the map's centre: x to the right, y up, in
    // fractions of the map's half width and half height; nullopt when it is not in the map.
    std::optional<glm::vec2> markerInMap() {
        renderer_->render(kWindow, engine::RenderSettings::of(activeScene()));
        const engine::PixelImage frame = renderer_->readFrame();
        const glm::vec4 v = engine->scenes().find("MinimapCamera")->getComponent<engine::Camera>()->viewport;
        const glm::vec2 low = glm::vec2(v.x, v.y) * glm::vec2(kWindow), size = glm::vec2(v.z, v.w) * glm::vec2(kWindow);
        glm::vec2 sum(0.0f);
        int count = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(low.y + size.y); ++y) {
            for (int x = static_cast<int>(low.x); x < static_cast<int>(low.x + size.x); ++x) {
                const std::size_t i = static_cast<std::size_t>(((kWindow.y - 1 - y) * kWindow.x + x) * 4);
                if (frame.rgba[i] > 200 && frame.rgba[i + 1] < 90 && frame.rgba[i + 2] > 200) {
                    sum += glm::vec2(x, y);
                    ++count;
                }
            }
        }
        if (count == 0) return std::nullopt;
        return (sum / static_cast<float>(count) - (low + 0.5f * size)) / (0.5f * size);
    }

private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(MinimapPicture, ShowsTheHeadingUpAndWhatIsOnTheRidersRightOnTheRight) {
    ScreenShape shape(kWindow);
    const struct {
        const char* name;
        float yaw;
        glm::vec3 marker; // from the bike
        glm::vec2 shown;  // where it should show: right (+x) or up (+y)
    } cases[] = {
        {"heading north, a marker to the east", 0.0f, {25, 0, 0}, {1, 0}},
        {"heading north, a marker ahead", 0.0f, {0, 0, 25}, {0, 1}},
        {"heading east, a marker to the south", 90.0f, {0, 0, -25}, {1, 0}},
        {"heading east, a marker ahead", 90.0f, {25, 0, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 start(0.0f, 0.5f, 50.0f);
        startTrack(glm::vec4(start, c.yaw));
        engine::GameObject& marker = activeScene().createObject("Marker");
        marker.transform().setPosition(start + c.marker);
        auto& paint = marker.addComponent<engine::MeshRenderer>(engine::MeshBuilder().box({8, 1, 8}).build());
        paint.material->color = engine::Color::black();
        paint.material->emission = {1, 0, 1, 1}; // magenta, whatever the light
        ride(kFrame);
        const std::optional<glm::vec2> at = markerInMap();
        ASSERT_TRUE(at) << "the marker is not in the map";
        const glm::vec2 along = glm::normalize(*at);
        EXPECT_GT(glm::dot(along, c.shown), 0.95f) << "shown at " << at->x << ", " << at->y;
    }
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
