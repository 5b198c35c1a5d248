/*
 * Drains SDL's event queue and turns each event into calls on the input layer, or into a change of
 * the quit and pause state. One dispatcher sorts events by type and hands touches, controllers and
 * window events to their own methods. Positions depend on the window's size at the moment of the
 * event, so they are converted as they arrive. SDL reports controller axes one at a time, so the
 * last stick and trigger values are kept and combined again on each change. Finger numbers live
 * from touch down to touch up.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/input/Input.h"
#include "engine/input/Window.h"
#include "engine/render/ReferenceViewport.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Applied to each stick axis by itself, not to the stick's distance from its centre.
constexpr float kStickDeadZone = 0.15f;
// A trigger pulled past this also counts as its button being pressed ("Pad RT").
constexpr float kTriggerPressed = 0.5f;

// The controller's buttons by SDL's numbers, which run in the order of the input layer's names.
std::string padButton(Uint8 button) { return std::string(Input::kControllerButtons.at(button)); }
// Stops the build if the name table has shifted against SDL's numbers at its fifteenth entry; the
// other entries aren't checked here.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 && Input::kControllerButtons[14] == "Pad Right");

// A Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, hence the
// clamp.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// The rest of the travel is stretched back over 0 to 1, so the value doesn't jump at the edge of
// the dead zone: 0.15 gives 0, 0.575 gives 0.5 and 1 gives 1.
float withoutDeadZone(float value) {
    const float magnitude = std::fabs(value);
    if (magnitude < kStickDeadZone) return 0.0f;
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

// The input layer numbers mouse buttons from 0: 0 left, 1 right, 2 middle, then the extra ones.
int mouseButton(Uint8 sdlButton) {
    // SDL counts left 1, middle 2, right 3, so right and middle swap places; the first extra
    // button, 4, becomes 3.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
    }
}

int quarterTurns(SDL_DisplayOrientation orientation) {
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE: return 1;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return 2;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return 3;
    default: return 0;
    }
}

} // namespace

// Owns the SDL handles and keeps their types out of the header. Controllers are keyed by instance
// id, which is what a removal event carries.
struct SdlInputBackend::Devices {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    SDL_SensorID accelerometerId = -1;
    bool started = false;

    // Devices are closed before the subsystems they belong to are shut down.
    ~Devices() {
        for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
        if (accelerometer) SDL_SensorClose(accelerometer);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
};

SdlInputBackend::SdlInputBackend(Window& window) : window_(window), devices_(std::make_unique<Devices>()) {
    // Android shows the accelerometer as a joystick unless told not to; we read it as a sensor.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // On failure the sensor loop is skipped and the destructor leaves the subsystems alone.
    devices_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
    for (int i = 0; devices_->started && i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        devices_->accelerometer = SDL_SensorOpen(i);
        if (devices_->accelerometer) devices_->accelerometerId = SDL_SensorGetInstanceID(devices_->accelerometer);
        // Only the first accelerometer is tried, even if opening it fails.
        break;
    }
}

// Defined here because destroying the unique_ptr needs the complete Devices type.
SdlInputBackend::~SdlInputBackend() = default;

void SdlInputBackend::pump(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
}

// Mouse movement needs the scale alone, without the offset a position takes: at a fitted scale of
// 0.5, 10 window units become 20 reference pixels.
float SdlInputBackend::referencePerWindowUnit() const {
    return 1.0f / ReferenceViewport::fit(glm::vec2(window_.size())).scale;
}

glm::vec2 SdlInputBackend::toReference(const glm::vec2& windowPoint) const {
    const glm::vec2 size(window_.size());
    // Flips y to count from the bottom: in a window 720 high, y 100 becomes 620.
    return ReferenceViewport::fit(size).toReference({windowPoint.x, size.y - windowPoint.y});
}

void SdlInputBackend::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key repeats its down event; only the first one is a press.
        if (event.key.repeat) break;
        const bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.keysym.sym == SDLK_F11) window_.toggleFullscreen();
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        if (name && *name) input.queueKey(name, down);
        break;
    }
    case SDL_MOUSEMOTION: {
        // SDL also reports each touch as the mouse: a thumb on the throttle must not drag the camera.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input.queueMousePosition(toReference({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        const float scale = referencePerWindowUnit();
        input.queueMouseDelta(glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) *
                              scale);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // The position goes in ahead of the button, so the press is queued after the place where
        // it happened.
        input.queueMousePosition(toReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        input.queueMouseButton(mouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        const float notches = static_cast<float>(event.wheel.y);
        input.queueMouseScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleTouch(event, input); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handleController(event, input); break;
    case SDL_SENSORUPDATE:
        if (event.sensor.which == devices_->accelerometerId) {
            const glm::vec3 reading(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]);
            // The orientation is asked for with each reading, since the screen may turn while the
            // game runs.
            input.queueAcceleration(accelerationInG(reading, quarterTurns(SDL_GetDisplayOrientation(0))));
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_WINDOWEVENT: handleWindow(event); break;
    default: break;
    }
}

void SdlInputBackend::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
    default: break;
    }
}

// The app events and the window events can both report the same change; the listener hears of it
// once.
void SdlInputBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseListener_) pauseListener_(paused);
}

void SdlInputBackend::handleTouch(const SDL_Event& event, Input& input) {
    const long long finger = static_cast<long long>(event.tfinger.fingerId);
    const glm::vec2 size(window_.size());
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first.
    const glm::vec2 position = toReference(glm::vec2(event.tfinger.x, event.tfinger.y) * size);
    if (event.type == SDL_FINGERDOWN) {
        // Takes the lowest number not in use: with fingers 0 and 1 down, lifting 0 makes the next
        // touch 0 again.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers_[finger] = id;
        input.queueTouch(id, position, TouchPhase::Began);
        return;
    }
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return; // began before we were listening
    input.queueTouch(it->second, position, event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
    // Erased last, as the queued event still needs the number; from here on it is free for a new
    // finger.
    if (event.type == SDL_FINGERUP) fingers_.erase(it);
}

void SdlInputBackend::handleController(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, not the instance id that removal uses, so the id is
        // asked of the opened controller.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            devices_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = devices_->controllers.find(event.cdevice.which); it != devices_->controllers.end()) {
            SDL_GameControllerClose(it->second);
            devices_->controllers.erase(it);
        }
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered above the D-pad's right are ignored; the lookup by number goes no
        // further than the entry checked at build time.
        if (event.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
            input.queueButton(padButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    default: break;
    }
    // Only axis motion gets this far. The stick and trigger values are shared by all controllers,
    // so the last one moved sets them.
    const float value = axisValue(event.caxis.value);
    switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = withoutDeadZone(value); break;
    case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = -withoutDeadZone(value); break; // SDL's y points down
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        // Has to run before throttle_ is overwritten, because it compares the old pull with the
        // new one.
        pressTrigger(input, Input::kRightTrigger, throttle_, std::max(value, 0.0f));
        throttle_ = std::max(value, 0.0f);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        pressTrigger(input, Input::kLeftTrigger, brake_, std::max(value, 0.0f));
        brake_ = std::max(value, 0.0f);
        break;
    default: return;
    }
    input.queueAxis("Horizontal", stick_.x);
    // Stick and triggers share this axis: with the stick at rest, throttle 0.8 and brake 0.3 give
    // 0.5. The clamp matters when the stick and a trigger push the same way.
    input.queueAxis("Vertical", std::clamp(stick_.y + throttle_ - brake_, -1.0f, 1.0f));
}

void SdlInputBackend::pressTrigger(Input& input, std::string_view name, float before, float now) {
    if ((before >= kTriggerPressed) != (now >= kTriggerPressed)) input.queueButton(name, now >= kTriggerPressed);
}

glm::vec3 SdlInputBackend::accelerationInG(const glm::vec3& sensor, int screenQuarterTurns) {
    // The sensor reports the push that holds the phone up; the game wants the pull of gravity.
    glm::vec3 g = -sensor / SDL_STANDARD_GRAVITY;
    // The double remainder brings negative turns into 0 to 3, so -1 counts as 3. Each turn rotates
    // x and y by 90 degrees: a phone held upright reads (0, -1, 0) at no turns and (1, 0, 0) at
    // one.
    for (int turn = 0; turn < ((screenQuarterTurns % 4) + 4) % 4; ++turn) g = {-g.y, g.x, g.z};
    return g;
}

} // namespace engine
