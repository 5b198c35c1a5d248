/*
 * Checks how SDL events become engine input: key names, touches, mouse, controller, quit and
 * pause. The fixture pushes hand-made events into SDL's own queue, lets the back-end pump them
 * into an Input, and begins a frame so that the results can be read. The window is 480 by 270 and
 * the reference canvas 1920 by 1080, so window pixels count four times. Expected positions also
 * flip the vertical axis, because SDL counts down from the top. The acceleration test needs
 * neither a window nor the queue.
 */
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Input.h"
#include "engine/input/Window.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <memory>

using namespace engine;

namespace {

// SDL events pushed into the queue as the system would send them, read through the back-end of an
// offscreen window the shape of the reference canvas at a quarter of its size.
class SdlInputBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = testsupport::openOffscreenWindow({480, 270}, error);
        // Without a window there is nothing to read events through, so the test is skipped and not
        // failed. The skip also returns from SetUp here, before window_ is used.
        if (!window_) GTEST_SKIP() << error;
        backend = std::make_unique<SdlInputBackend>(*window_);
        // Events left in the queue by opening the window are consumed now, so that a test's first
        // frame holds only what it pushed.
        backend->pump(input); // what the system had queued
        input.beginFrame(0.0f);
    }

    // The event is taken by value and SDL copies it into its queue, so callers may change and push
    // the same one again.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Pumping comes first: the back-end queues the input, and beginFrame then makes it visible.
    void frame(float dt = 0.1f) {
        backend->pump(input);
        input.beginFrame(dt);
    }
    void key(SDL_Keycode code, bool down, bool repeat = false) {
        // Zeroed first, so fields a test does not set have a known value.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing downward.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = value;
        push(e);
    }

    Input input;
    std::unique_ptr<SdlInputBackend> backend;

private:
    std::unique_ptr<Window> window_;
};

} // namespace

TEST_F(SdlInputBackendTest, KeysArriveBySdlNames) {
    struct Case {
        SDL_Keycode code;
        const char* name;
    } cases[] = {
        {SDLK_w, "W"}, {SDLK_LSHIFT, "Left Shift"}, {SDLK_PAGEUP, "PageUp"}, {SDLK_SPACE, "Space"}, {SDLK_g, "G"}};
    for (const Case& c : cases) {
        key(c.code, true);
        frame();
        EXPECT_TRUE(input.getKeyDown(c.name)) << c.name;
        // A repeat arrives as another key-down event, but the key was already held, so it must not
        // count as a new press.
        key(c.code, true, true); // held: the system repeats
        frame();
        EXPECT_FALSE(input.getKeyDown(c.name)) << c.name;
        EXPECT_TRUE(input.getKey(c.name)) << c.name;
        key(c.code, false);
        frame();
        EXPECT_TRUE(input.getKeyUp(c.name)) << c.name;
    }
    key(SDLK_SPACE, true);
    frame();
    // Nothing here binds Jump; Space drives it by default.
    EXPECT_TRUE(input.getButtonDown("Jump"));
    key(SDLK_d, true);
    // A full second is more than the keyboard axis needs to ease all the way to 1.
    frame(1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);
}

TEST_F(SdlInputBackendTest, TouchesAndMouseInReferencePixelsFromTheBottomLeft) {
    // SDL's finger ids are arbitrary, so they are mapped to small numbers in order of arrival: 77
    // becomes 0 and 12345 becomes 1. The second finger is at the bottom left, fraction (0, 1),
    // which is reference position (0, 0).
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 12345, 0.0f, 1.0f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).position, glm::vec2(960, 540));
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).position, glm::vec2(0, 0));

    // The first finger goes from (960, 540) to (1440, 810): three quarters across, and three
    // quarters up once y is flipped. That is a move of (480, 270).
    finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 12345, 0.0f, 1.0f);
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(480, 270));
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
    finger(SDL_FINGERDOWN, 999, 1.0f, 0.0f);
    // The ended touch was still listed in the frame before; by now it is gone, so the count is 2
    // and not 3.
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1).fingerId, 1) << "a lifted finger's number is free again";
    EXPECT_EQ(input.touch(1).position, glm::vec2(1920, 1080));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 0;
    move.motion.xrel = 10;
    move.motion.yrel = 5;
    push(move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 120;
    press.button.y = 0;
    push(press);
    frame();
    // Window x 120 times 4 is 480, and the top edge, y 0, is 1080 from the bottom.
    EXPECT_EQ(input.mousePosition(), glm::vec2(480, 1080));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 40.0f * 0.1f) << "10 window pixels are 40 reference pixels";

    // The mouse that SDL makes of a touch is not a mouse.
    press.type = SDL_MOUSEBUTTONUP;
    push(press);
    frame();
    move.motion.which = press.button.which = SDL_TOUCH_MOUSEID;
    push(move);
    press.type = SDL_MOUSEBUTTONDOWN;
    push(press);
    frame();
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
}

TEST_F(SdlInputBackendTest, ControllerSticksTriggersAndA) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick axis is negative upward, while Vertical is positive upward, so the sign is
    // turned.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    // 3000 of 32767 is about 0.09, which counts as a stick at rest.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Half a pull on the left trigger counts against Vertical, giving about -0.5.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(input.getAxis("Vertical"), -0.5f, 1e-3f);
    // No new event came for the left trigger, so its half pull still stands and 1.0 - 0.5 leaves
    // 0.5.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frame();
    EXPECT_NEAR(input.getAxis("Vertical"), 0.5f, 1e-3f);

    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    push(a);
    frame();
    EXPECT_TRUE(input.getButtonDown("Jump"));
}

TEST_F(SdlInputBackendTest, ControllerButtonsAndTriggersByTheirNames) {
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    };
    for (const Case c :
         {Case{SDL_CONTROLLER_BUTTON_A, "Pad A"}, Case{SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
          Case{SDL_CONTROLLER_BUTTON_START, "Pad Start"}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LB"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Pad Right"}}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(c.button);
        push(e);
        frame();
        EXPECT_TRUE(input.getButtonDown(c.name)) << c.name;
        // Compares the whole list, so a button left over from an earlier round would fail here
        // too.
        EXPECT_EQ(input.controllerButtonsPressed(), std::vector<std::string>{c.name});
        e.type = SDL_CONTROLLERBUTTONUP;
        push(e);
        frame();
        EXPECT_TRUE(input.getButtonUp(c.name)) << c.name;
    }
    // 10000 of 32767 is about 0.31, too little to count as a button; 30000 is about 0.92.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000); // under half way: only the axis
    frame();
    EXPECT_FALSE(input.getButton("Pad RT"));
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    frame();
    EXPECT_TRUE(input.getButtonDown("Pad RT"));
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    frame();
    EXPECT_TRUE(input.getButtonUp("Pad RT"));
}

TEST_F(SdlInputBackendTest, QuitAndGoingToTheBackground) {
    std::vector<bool> pauses;
    backend->setPauseListener([&](bool paused) { pauses.push_back(paused); });
    // The background event is sent twice, yet the listener must hear of one pause: it is called
    // when the state changes and not for each event.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(backend->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(backend->quitRequested());
}

// A sensor at rest reports the push that holds the device up, so the result is the reading divided
// by g with its sign reversed. Each turn then rotates x and y by a quarter, (x, y) to (-y, x): the
// reading (0, g, 0) becomes (0, -1, 0), and one turn makes it (1, 0, 0). z is not affected by the
// turns.
TEST(SdlInputBackend, AccelerationIsGravityInGTurnedWithTheScreen) {
    const float g = SDL_STANDARD_GRAVITY;
    struct Case {
        const char* name;
        glm::vec3 sensor;
        int turns;
        glm::vec3 expected;
    } cases[] = {
        {"face up on a table", {0, 0, g}, 0, {0, 0, -1}},      {"upright portrait", {0, g, 0}, 0, {0, -1, 0}},
        {"right side down", {-g, 0, 0}, 0, {1, 0, 0}},         {"landscape, right side down", {0, g, 0}, 1, {1, 0, 0}},
        {"landscape the other way", {0, -g, 0}, 3, {1, 0, 0}}, {"upside down portrait", {-g, 0, 0}, 2, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 a = SdlInputBackend::accelerationInG(c.sensor, c.turns);
        EXPECT_NEAR(a.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(a.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(a.z, c.expected.z, 1e-5f) << c.name;
    }
}
