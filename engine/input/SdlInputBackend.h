#pragma once
// Feeds SDL's events into the input layer: keys by SDL's key names ("W", "Left Shift", "PageUp"),
// the mouse and touches in reference pixels (1920 x 1080, origin bottom left, as the interface is
// laid out), game controllers (left stick and triggers as the "Horizontal" and "Vertical" axes,
// every button as "Pad A", "Pad Start"..., the triggers past half way also as "Pad LT" and
// "Pad RT") and the accelerometer. It also notes a request to quit, tells a listener when the
// app goes to the background and comes back, and toggles full screen on F11.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string_view>

union SDL_Event;

namespace engine {

class Input;
class Window;

class SdlInputBackend {
public:
    explicit SdlInputBackend(Window& window);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Reads every pending event.
    void pump(Input& input);
    bool quitRequested() const { return quit_; }
    // true: gone to the background (or minimised); false: back.
    void setPauseListener(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }

    // A reading of the accelerometer (m/s^2, in the device's natural axes) in units of g as the
    // game reads it: x to the right of the screen as it is turned, y up it, z out of its back,
    // so a phone lying face up reads (0, 0, -1).
    static glm::vec3 accelerationInG(const glm::vec3& sensor, int screenQuarterTurns);

private:
    struct Devices;

    void handle(const SDL_Event& event, Input& input);
    void handleWindow(const SDL_Event& event);
    void handleController(const SDL_Event& event, Input& input);
    void handleTouch(const SDL_Event& event, Input& input);
    void setPaused(bool paused);
    static void pressTrigger(Input& input, std::string_view name, float before, float now);
    glm::vec2 toReference(const glm::vec2& windowPoint) const; // window coordinates, origin top left
    float referencePerWindowUnit() const;

    Window& window_;
    std::unique_ptr<Devices> devices_;
    std::function<void(bool)> pauseListener_;
    std::map<long long, int> fingers_; // SDL's finger ids to small ones, lowest free first
    glm::vec2 stick_{0.0f};
    float throttle_ = 0.0f; // right trigger
    float brake_ = 0.0f;    // left trigger
    bool quit_ = false;
    bool paused_ = false;
};

} // namespace engine
