/*
 * Renders small scenes offscreen and judges them by the pixels read back and by the renderer's
 * counters. A test builds its objects through the fixture's helpers, calls render(), which also
 * stores the frame, and then samples that frame with pixel() or pixelAt(). A change to the scene
 * therefore shows up in the samples only after another render(). Many colours are compared as
 * ratios or with a tolerance, so small shifts in shading do not fail a test. Where no offscreen
 * window can be opened, the tests are skipped.
 */
#include "engine/render/Renderer.h"
#include "engine/input/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/WorldText.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    // The sum runs from 0 to 765, so the limits in the tests are on that scale: below 10 is nearly
    // black, above 600 nearly white.
    int brightness() const { return r + g + b; }
};

// An offscreen GL context with the renderer, and an engine to build scenes in, over a service
// registry of the test's own (the quality level, screen capture).
class RendererTest : public ::testing::Test {
protected:
    // The tests name pixels by fixed coordinates, such as (80, 45) for the centre, so another size
    // would move what they sample.
    static constexpr glm::ivec2 kSize{160, 90};

    void SetUp() override {
        std::string error;
        window_ = testsupport::openOffscreenWindow(kSize, error);
        // The macro returns from here, so the renderer stays null and the test body does not run;
        // TearDown() still does, and resetting empty pointers is harmless.
        if (!window_) GTEST_SKIP() << error;
        renderer = std::make_unique<Renderer>(window_->gles());
        renderer->setQualityLevel(1);
    }
    void TearDown() override {
        // The renderer goes before the window because it works in the window's GL context. Left to
        // the destructor the order would be reversed, since window_ is declared after renderer and
        // would be destroyed first.
        renderer.reset();
        window_.reset();
    }

    Camera& camera(glm::vec3 at = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
        GameObject& object = createObject("Camera");
        object.transform().setPosition(at);
        object.transform().setEulerAngles(euler);
        return object.addComponent<Camera>();
    }
    // The position is the centre of the box: ground of height 1 placed at y = -0.5 has its upper
    // face at y = 0.
    MeshRenderer& box(glm::vec3 at, glm::vec3 size, const Color& color) {
        GameObject& object = createObject("Box");
        object.transform().setPosition(at);
        MeshRenderer& r = object.addComponent<MeshRenderer>(MeshBuilder().box(size).build());
        r.material->color = color;
        return r;
    }
    // The direction comes from the object's rotation alone, and the position is left at its
    // default. A pitch of 90 degrees shines straight down.
    Light& sun(glm::vec3 euler, float intensity = 1.0f) {
        GameObject& object = createObject("Sun");
        object.transform().setEulerAngles(euler);
        Light& light = object.addComponent<Light>();
        light.type = Light::Type::Directional;
        light.intensity = intensity;
        return light;
    }

    // Tests that call the renderer directly do not refresh frame_, so pixel() would go on showing
    // the picture from the last call of this helper.
    void render() {
        renderer->render(kSize, settings);
        frame_ = renderer->readFrame();
    }
    // x from the left, y from the top, as in the picture.
    Rgb pixel(int x, int y) const {
        // Four bytes per pixel, rows from the top: with a width of 160, pixel (80, 45) starts at
        // byte (45 * 160 + 80) * 4 = 29120. Coordinates are not checked, so they must lie inside
        // the frame.
        const std::size_t i = static_cast<std::size_t>((y * frame_.width + x) * 4);
        return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2]};
    }
    int brightestInRow(int y, int fromX, int toX) const {
        int best = 0;
        for (int x = fromX; x < toX; ++x) best = std::max(best, pixel(x, y).brightness());
        return best;
    }
    const PixelImage& frame() const { return frame_; }
    // Finds the pixel that shows a world point. Viewport y grows upwards and picture rows grow
    // downwards, hence the flip: a viewport height of 0.75 becomes row 22 of 90. The point must be
    // in the camera's view, and whatever stands in front of it is what gets sampled.
    Rgb pixelAt(const Camera& cam, glm::vec3 world) const {
        const glm::vec3 v = cam.worldToViewportPoint(world, static_cast<float>(kSize.x) / kSize.y);
        return pixel(static_cast<int>(v.x * kSize.x), static_cast<int>((1.0f - v.y) * kSize.y));
    }

    // Declared before the engine, so the registry exists when the engine is constructed and is
    // destroyed after it.
    ServiceRegistry services;
    Engine engine;
    RenderSettings settings;
    std::unique_ptr<Renderer> renderer;

private:
    std::unique_ptr<Window> window_;
    PixelImage frame_;
};

// Makes a fresh directory and returns a path inside it without creating the file. mkdtemp writes
// the unique name over the X's in place, so the pattern must be a writable string. An empty path
// means the directory could not be made; otherwise the caller removes the parent directory.
std::filesystem::path tempFile(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / "motoroam-render-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return std::filesystem::path(pattern) / name;
}

} // namespace

TEST_F(RendererTest, RedBoxInFrontOfTheCameraOnTheSky) {
    camera();
    box({0, 0, 4}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    // Pitched 30 degrees down and still heading away from the camera, the light strikes the face
    // of the box that the camera sees.
    sun({30, 20, 0});
    render();
    const Rgb centre = pixel(80, 45);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, centre.r / 3);
    EXPECT_LT(centre.b, centre.r / 3);
    const Rgb sky = pixel(2, 2);
    EXPECT_GT(sky.b, sky.r) << "blue sky above";
    EXPECT_GT(sky.b, 150);
    const Rgb ground = pixel(2, 87);
    EXPECT_LT(std::abs(ground.r - ground.b), 40) << "grey below the horizon";
    EXPECT_EQ(renderer->stats().instances, 1u);
}

TEST_F(RendererTest, CaptureWritesThePictureAsPng) {
    camera();
    box({0, 0, 4}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    render();
    const std::filesystem::path file = tempFile("screen0.png");
    ASSERT_TRUE(services.screenCapture().capture(file));
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so the offsets below step
    // by 3 bytes where the frame's own step by 4.
    unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, kSize.x);
    EXPECT_EQ(height, kSize.y);
    const Rgb centre = pixel(80, 45);
    const unsigned char* read = png + (45 * width + 80) * 3;
    EXPECT_EQ((Rgb{read[0], read[1], read[2]}.brightness()), centre.brightness());
    // This is pixel (1, 0): sky if the rows are stored from the top, grey ground if the picture
    // were upside down.
    const unsigned char* top = png + 1 * 3;
    EXPECT_GT(top[2], top[0]) << "row 0 of the file is the top of the screen";
    stbi_image_free(png);
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(RendererTest, TheWindowGetsTheSameFrameAsTheOwnImage) {
    camera({0, 1, -4}, {10, 0, 0});
    box({0, -0.5f, 0}, {40, 1, 40}, {0.3f, 0.6f, 0.3f, 1});
    box({0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    sun({50, 30, 0});
    for (int level : {0, 1}) { // drawn smaller and stretched, and at the window's size
        SCOPED_TRACE(level);
        renderer->setQualityLevel(level);
        render();
        // readFrame() returns the picture drawn last, so this copy has to be taken before the
        // window is drawn.
        const PixelImage own = renderer->readFrame();
        renderer->renderToWindow(kSize, settings);
        const PixelImage window = renderer->readFrame();
        ASSERT_EQ(window.width, own.width);
        ASSERT_EQ(window.height, own.height);
        EXPECT_EQ(window.rgba, own.rgba);
    }
}

TEST_F(RendererTest, QualityLevelsSwitchShadowsAtOnce) {
    Camera& cam = camera({0, 6, -6}, {45, 0, 0});
    box({0, -0.5f, 0}, {40, 1, 40}, Color::white());
    box({0, 2, 0}, {2, 0.2f, 2}, Color::white()); // a roof over the ground's middle
    sun({90, 0, 0}, 1.0f);
    // The roof spans -1 to 1 in x and z, so under a vertical sun the origin is shaded and x = 6 is
    // not. The camera still sees the origin: its line of sight is at z = -2 when it comes down to
    // the roof's height, short of the roof's near edge at -1.
    const glm::vec3 shaded{0, 0, 0}, open{6, 0, 0};
    struct Case {
        int level, shadowMapSize, maxLights;
        bool shaded;
    } cases[] = {{0, 0, 2, false}, {1, 1024, 3, true}, {2, 2048, 8, true}, {0, 0, 2, false}};
    // Level 0 comes round again at the end, to show that shadows also go away once they have been
    // on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        renderer->setQualityLevel(c.level);
        render();
        EXPECT_EQ(renderer->qualityLevel(), c.level);
        EXPECT_EQ(renderer->stats().shadowMapSize, c.shadowMapSize);
        EXPECT_EQ(renderer->stats().maxLightsPerDraw, c.maxLights);
        const int under = pixelAt(cam, shaded).brightness();
        const int beside = pixelAt(cam, open).brightness();
        // Shade must take off more than a quarter of the brightness: with 400 beside the roof, the
        // ground under it has to be below 300.
        if (c.shaded) EXPECT_LT(under, beside * 3 / 4);
        else EXPECT_NEAR(under, beside, 12);
    }
}

TEST_F(RendererTest, ShadowsFollowWhatMovesGoesOrIsLeftBehind) {
    Camera& cam = camera({0, 6, -6}, {45, 0, 0});
    // The ground reaches 200 m to either side, so there is still something to cast a shadow on
    // when the camera moves to x = 100.
    box({0, -0.5f, 0}, {400, 1, 40}, Color::white());
    MeshRenderer& still = box({-4, 2, 0}, {2, 0.2f, 2}, Color::white());
    MeshRenderer& moving = box({0, 2, 0}, {2, 0.2f, 2}, Color::white());
    sun({90, 0, 0}, 1.0f);         // straight down: a roof's shadow lies right under it
    auto shadedAt = [&](float x) { // against open ground 8 m left of the camera
        // Measured from the camera rather than from the origin, so the reference point stays in
        // view after the camera has moved.
        const glm::vec3 open(cam.transform().position().x - 8.0f, 0, 0);
        return pixelAt(cam, {x, 0, 0}).brightness() < pixelAt(cam, open).brightness() * 3 / 4;
    };

    // The first two frames draw the still casters' image; after that it is kept.
    for (int frame = 0; frame < 4; ++frame) render();
    EXPECT_EQ(renderer->stats().shadowRedraws, 0);
    EXPECT_TRUE(shadedAt(-4));
    EXPECT_TRUE(shadedAt(0));
    EXPECT_FALSE(shadedAt(4));

    // A caster on the move leaves the image once; then it alone is drawn each frame, where it is.
    for (int frame = 1; frame <= 3; ++frame) {
        moving.transform().setPosition({static_cast<float>(frame) * 2.0f, 2, 0});
        render();
        EXPECT_EQ(renderer->stats().shadowRedraws, frame == 1 ? 1 : 0) << frame;
    }
    EXPECT_EQ(renderer->stats().shadowCasters, 1u);
    // The roof now stands at x = 6 and shades 5 to 7, so the places it started from and passed
    // through must be bright again.
    for (const float passed : {0.0f, 2.0f, 4.0f}) EXPECT_FALSE(shadedAt(passed)) << "no shadow left at " << passed;
    EXPECT_TRUE(shadedAt(6));
    EXPECT_TRUE(shadedAt(-4));

    // A still caster that goes takes its shadow along at once.
    still.gameObject().setActive(false);
    render();
    EXPECT_FALSE(shadedAt(-4));
    EXPECT_TRUE(shadedAt(6));

    // The camera rides on: the shadow's box follows it.
    box({100, 2, 0}, {2, 0.2f, 2}, Color::white());
    // Far enough that a kept image of the old surroundings cannot serve, hence the one redraw
    // expected below.
    cam.transform().setPosition({100, 6, -6});
    render();
    EXPECT_EQ(renderer->stats().shadowRedraws, 1);
    EXPECT_TRUE(shadedAt(100));
    EXPECT_FALSE(shadedAt(104));
}

TEST_F(RendererTest, CullsWhatNoCameraSeesAndBatchesTheRest) {
    camera();
    const auto mesh = MeshBuilder().box({0.2f, 0.2f, 0.2f}).build();
    // Both groups share this one material and the one mesh, which is what lets the 50 visible
    // boxes go out as a single batch.
    const auto paint = std::make_shared<Material>();
    for (int i = 0; i < 50; ++i) {
        GameObject& ahead = createObject("Ahead");
        ahead.transform().setPosition({static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 2.0f, 20});
        ahead.addComponent<MeshRenderer>(mesh, paint);
        GameObject& behind = createObject("Behind");
        // The camera at the origin looks along +z, so these boxes, from z = -5 to -54, are all
        // behind it.
        behind.transform().setPosition({0, 0, -5.0f - static_cast<float>(i)});
        behind.addComponent<MeshRenderer>(mesh, paint);
    }
    render();
    EXPECT_EQ(renderer->stats().instances, 50u);
    EXPECT_EQ(renderer->stats().culled, 50u);
    EXPECT_EQ(renderer->stats().batches, 1u);
}

TEST_F(RendererTest, WhatAnOccluderHidesIsNotDrawnAndThePictureStaysTheSame) {
    camera({0, 1.5f, 0});
    sun({40, 30, 0});
    MeshRenderer& wall = box({0, 5, 20}, {20, 10, 1}, Color::white());
    box({0, 1, 40}, {2, 1.5f, 4}, {0.9f, 0.1f, 0.1f, 1});  // behind the wall
    box({30, 1, 40}, {2, 1.5f, 4}, {0.1f, 0.9f, 0.1f, 1}); // off to its side
    // The tower reaches from y = 10 to 40. Its foot is hidden by the wall but its upper part shows
    // above it, so it must not count as occluded.
    box({0, 25, 60}, {6, 30, 6}, {0.1f, 0.1f, 0.9f, 1});   // a tower over it
    render();
    const PixelImage drawnWhole = frame();
    EXPECT_EQ(renderer->stats().occluded, 0u);

    auto& occluder = wall.gameObject().addComponent<Occluder>();
    // The box is given relative to the wall's own position and matches its half sizes of 10, 5 and
    // 0.5. A larger one would hide things that can be seen past the wall.
    occluder.boxes.push_back({glm::vec3(-10, -5, -0.5f), glm::vec3(10, 5, 0.5f)});
    render();
    EXPECT_EQ(renderer->stats().occluded, 1u);
    EXPECT_EQ(renderer->stats().instances, 3u);
    // Leaving out the hidden box must not change a single byte of the picture.
    EXPECT_EQ(frame().rgba, drawnWhole.rgba);

    // The minimap's view from above has no occluders.
    Camera& map = camera({0, 80, 30}, {90, 0, 0});
    map.orthographic = true;
    map.orthographicSize = 40.0f;
    map.depth = 1.0f;
    render();
    EXPECT_EQ(renderer->stats().occluded, 1u);
    // The counters add up over both cameras: 3 boxes in the main view and all 4 from above.
    EXPECT_EQ(renderer->stats().instances, 7u);
}

TEST_F(RendererTest, DrawDistancesShortenWithTheQualityLevelAndTheCamera) {
    Camera& cam = camera();
    box({0, 0, 200}, {1, 1, 1}, Color::white());
    box({0, 0, 500}, {1, 1, 1}, Color::white());
    box({0, 0, 80}, {1, 1, 1}, Color::white()).drawDistance = 150.0f;
    box({0, 0, 120}, {1, 1, 1}, Color::white()).drawDistance = 150.0f;
    // Low sees 260 m and small parts to 60; Medium 420 and 90; High 600 and 150.
    const struct {
        int level;
        float cameraDetail;
        std::size_t drawn;
    } cases[] = {{0, 1.0f, 1}, {1, 1.0f, 2}, {2, 1.0f, 4}, {2, 0.5f, 2}};
    // At level 1 the box at 200 is within 420 and the one at 80 within 90, which makes 2. In the
    // last case the camera's scale of 0.5 cuts the small parts' 150 m to 75, dropping those at 80
    // and 120, while the boxes at 200 and 500 stay: the scale does not touch the general distance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        renderer->setQualityLevel(c.level);
        cam.detailScale = c.cameraDetail;
        render();
        EXPECT_EQ(renderer->stats().instances, c.drawn);
        EXPECT_EQ(renderer->stats().culled, 4u - c.drawn);
    }
}

TEST_F(RendererTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera& main = camera();
    main.clear = Camera::Clear::SolidColor;
    main.backgroundColor = {0, 0, 1, 1};
    Camera& minimap = camera();
    minimap.depth = 1.0f;
    // Viewports are fractions of the frame with y counted from the bottom, so this is the upper
    // right corner: columns 120 to 159 and about the top 22 rows. Pixel (155, 5) lies in it.
    minimap.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    minimap.clear = Camera::Clear::SolidColor;
    minimap.backgroundColor = {0, 1, 0, 1};
    render();
    EXPECT_EQ(renderer->stats().cameras, 2);
    const Rgb corner = pixel(155, 5);
    EXPECT_GT(corner.g, 200);
    EXPECT_LT(corner.b, 50);
    const Rgb rest = pixel(20, 60);
    EXPECT_GT(rest.b, 200);

    minimap.depth = -1.0f; // now the main camera covers it
    render();
    EXPECT_GT(pixel(155, 5).b, 200);
    minimap.setEnabled(false);
    main.viewport = {0, 0, 0.5f, 1};
    render();
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_LT(pixel(120, 45).brightness(), 10) << "outside every viewport stays black";
}

TEST_F(RendererTest, AViewDrawnNowAndThenShowsItsLastPictureBetween) {
    Camera& main = camera();
    main.clear = Camera::Clear::SolidColor;
    Camera& minimap = camera();
    minimap.depth = 1.0f;
    minimap.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    minimap.clear = Camera::Clear::SolidColor;
    // With an interval of 2 the view is drawn in the first frame, kept in the second and drawn
    // again in the third.
    minimap.redrawInterval = 2;
    const struct {
        Color main, minimap;
        bool mapRedrawn;
        int cornerGreen; // of the picture in the corner
    } frames[] = {
        {{0, 0, 1, 1}, {0, 1, 0, 1}, true, 255},
        {{1, 0, 0, 1}, {0, 0, 0, 1}, false, 255}, // the main view changes, the map shows its last picture
        {{0, 0, 1, 1}, {0, 0, 0, 1}, true, 0},
    };
    for (const auto& f : frames) {
        main.backgroundColor = f.main;
        minimap.backgroundColor = f.minimap;
        render();
        EXPECT_EQ(renderer->stats().cameras, 2);
        // The kept view still counts as a camera in the line above; this counter tells whether it
        // was really redrawn. The main view, drawn without an interval, is not included.
        EXPECT_EQ(renderer->stats().viewsRedrawn, f.mapRedrawn ? 1 : 0);
        EXPECT_NEAR(pixel(155, 5).g, f.cornerGreen, 2);
        EXPECT_NEAR(pixel(20, 60).r, f.main.r * 255.0f, 2);
        EXPECT_NEAR(pixel(20, 60).b, f.main.b * 255.0f, 2);
    }
}

TEST_F(RendererTest, PaintMaterialsLightsTextParticlesAndInterface) {
    renderer->setQualityLevel(2); // at the window's own size, so the small letters stay crisp
    Camera& cam = camera();
    cam.clear = Camera::Clear::SolidColor;
    cam.backgroundColor = Color::black();
    // With the ambient light off as well, whatever shows in the checks below comes from the one
    // thing just added. That is also why each addition is switched off again before the next.
    settings.ambientSky = settings.ambientGround = Color::black();
    MeshRenderer& wall = box({0, 0, 10}, {40, 40, 1}, Color::white());
    render();
    EXPECT_LT(pixel(80, 45).brightness(), 10) << "no light, no colour";

    wall.material->emission = {0.2f, 0.2f, 0.2f, 1};
    render();
    // An emission of 0.2 gives 0.2 * 255 = 51 in each of the three channels.
    EXPECT_NEAR(pixel(80, 45).brightness(), 3 * 51, 6);

    GameObject& lamp = createObject("Lamp");
    lamp.transform().setPosition({0, 0, 8});
    Light& light = lamp.addComponent<Light>();
    light.color = {1, 0, 0, 1};
    light.range = 6.0f;
    render();
    const Rgb lit = pixelAt(cam, {0, 0, 9.5f});
    EXPECT_GT(lit.r, lit.g + 100) << "a red lamp on the wall";
    // From the lamp at z = 8 to this point is sqrt(36 + 2.25), about 6.2 m, just past the range of
    // 6. The wall's own glow of 51 is still there, so the limit is 60 and not 0.
    EXPECT_LT(pixelAt(cam, {6, 0, 9.5f}).r, 60) << "beyond its range";
    light.setEnabled(false);
    wall.material->emission = Color::black();
    render();
    EXPECT_LT(pixel(80, 45).brightness(), 10);

    GameObject& label = createObject("Label");
    label.transform().setPosition({0, 0, 5});
    WorldText& text = label.addComponent<WorldText>();
    text.text = "MMMM";
    text.size = 1.5f;
    render();
    EXPECT_GT(brightestInRow(45, 60, 100), 600) << "white letters across the middle";
    EXPECT_LT(brightestInRow(10, 0, 160), 10);
    label.setActive(false);

    GameObject& smoke = createObject("Smoke");
    smoke.transform().setPosition({0, 0, 5});
    ParticleEmitter& emitter = smoke.addComponent<ParticleEmitter>();
    // Without speed the particles stay at the emitter, in the middle of the picture where they are
    // sampled.
    emitter.speed = 0.0f;
    emitter.startSize = 2.0f;
    emitter.color = {0, 1, 0, 1};
    emitter.emit(3);
    render();
    EXPECT_EQ(renderer->stats().particles, 3u);
    EXPECT_GT(pixel(80, 45).g, 150);
    smoke.setActive(false);

    GameObject& hud = createObject("Hud");
    hud.addComponent<Canvas>();
    GameObject& panel = createObject("Panel", &hud.transform());
    UiRect& rect = panel.addComponent<UiRect>();
    rect.setAnchors({0, 0.5f}, {0.5f, 1}); // the upper left quarter
    // A size delta of zero leaves the panel exactly as large as the area between its anchors.
    rect.setSizeDelta({0, 0});
    panel.addComponent<Image>().setColor({1, 1, 0, 1});
    render();
    const Rgb ui = pixel(20, 10);
    EXPECT_GT(ui.r, 240);
    EXPECT_GT(ui.g, 240);
    EXPECT_LT(pixel(120, 70).brightness(), 10);

    // The overlay is measured in 1920 by 1080 units with y from the bottom, 12 units to a pixel
    // here. The rectangle covers columns 120 to 159 at the lower right; pixel (150, 85) lies near
    // (1800, 60) in it.
    renderer->overlay().rect({{1440, 0}, {1920, 270}}, {0, 1, 1, 1});
    render();
    EXPECT_GT(pixel(150, 85).b, 240) << "overlay drawings show for one frame";
    render();
    EXPECT_LT(pixel(150, 85).brightness(), 10);
}
