#pragma once
// What the player is doing this frame: keys, named axes and buttons, touches, mouse and device
// acceleration. Back-ends (SDL, a scripted-input file) queue events; beginFrame applies them.
// A game controller's buttons are buttons named with the controller prefix ("Pad A"). A named
// button may also be fed by controls (keys or controller buttons), and a keyboard axis eases
// toward the controls of its two directions; the game may change both maps at any time.
#include <glm/glm.hpp>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f}; // reference pixels (1920 x 1080), origin bottom left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Keyboard axes ease toward their keys at this rate, in units per second.
    static constexpr float kAxisSensitivity = 3.0f;
    // What the names of a game controller's buttons begin with.
    static constexpr std::string_view kControllerPrefix = "Pad ";
    static bool isControllerButton(std::string_view name) { return name.starts_with(kControllerPrefix); }
    // Every controller button, face, shoulder and pad first (in SDL's order), then the triggers.
    static constexpr std::array<std::string_view, 17> kControllerButtons{
        "Pad A",  "Pad B",  "Pad X",  "Pad Y",    "Pad Back", "Pad Guide", "Pad Start", "Pad LS", "Pad RS",
        "Pad LB", "Pad RB", "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad LT",    "Pad RT"};
    static constexpr std::string_view kLeftTrigger = "Pad LT";
    static constexpr std::string_view kRightTrigger = "Pad RT";

    Input();

    // Queueing, from any back-end; takes effect at the next beginFrame.
    void queueKey(std::string_view key, bool down);
    void queueAxis(std::string_view axis, float value); // held until changed
    void queueButton(std::string_view button, bool down);
    void queueTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    void queueMouseButton(int button, bool down);
    void queueMousePosition(glm::vec2 position);
    void queueMouseDelta(glm::vec2 delta);
    void queueMouseScroll(float notches); // of the wheel, positive away from the player
    void queueAcceleration(glm::vec3 acceleration);

    void beginFrame(float unscaledDelta);

    // The button `button` is held while any of `controls` (key names or controller buttons) is,
    // or while a back-end holds it itself.
    void setButtonControls(const std::string& button, std::vector<std::string> controls);
    // The keyboard axis `axis` eases toward -1 while a control of `negative` is held and toward 1
    // for `positive`; a control may also be a button of the map above.
    void setAxisControls(const std::string& axis, std::vector<std::string> negative, std::vector<std::string> positive);
    // A key name or a button (of a controller or of the map above) held.
    bool getControl(std::string_view control) const;

    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    float getAxis(std::string_view axis) const;
    float getAxisRaw(std::string_view axis) const;
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    glm::vec2 mousePosition() const { return mousePosition_; }
    bool getMouseButton(int button) const { return mouseHeld_.count(button) > 0; }
    bool getMouseButtonDown(int button) const { return mouseDown_.count(button) > 0; }
    bool getMouseButtonUp(int button) const { return mouseUp_.count(button) > 0; }
    float mouseScrollDelta() const { return mouseScroll_; } // wheel notches this frame
    glm::vec3 acceleration() const { return acceleration_; }
    // The keys pressed this frame, named as their back-end named them ("Left Shift"), and the
    // controller buttons pressed this frame: what a control being rebound waits for.
    const std::vector<std::string>& keysPressed() const { return keysPressed_; }
    std::vector<std::string> controllerButtonsPressed() const;

    static std::string normalizeKey(std::string_view key);

private:
    struct KeyAxis {
        std::vector<std::string> negative;
        std::vector<std::string> positive;
    };
    struct Event {
        enum class Kind {
            Key,
            Axis,
            Button,
            Touch,
            MouseButton,
            MousePosition,
            MouseDelta,
            MouseScroll,
            Acceleration
        } kind;
        std::string name;
        bool down = false;
        float value = 0.0f;
        int id = 0;
        glm::vec3 vector{0.0f};
        TouchPhase phase = TouchPhase::Began;
    };

    void apply(const Event& event);
    void applyTouch(const Event& event);
    void setButton(const std::string& name, bool down);
    void settleMappedButtons();
    float keyTarget(const KeyAxis& axis) const;
    bool anyHeld(const std::vector<std::string>& controls) const;

    std::vector<Event> queue_;
    std::set<std::string> held_, down_, up_;
    std::vector<std::string> keysPressed_;
    std::set<std::string> buttonsHeld_, buttonsDown_, buttonsUp_;
    std::set<std::string> buttonsHeldByBackEnd_;
    std::map<std::string, KeyAxis, std::less<>> keyAxes_;
    std::map<std::string, std::vector<std::string>, std::less<>> buttonControls_;
    std::map<std::string, float, std::less<>> easedAxes_;
    std::map<std::string, float, std::less<>> heldAxes_; // set directly by a back-end
    std::vector<Touch> touches_;
    std::set<int> mouseHeld_, mouseDown_, mouseUp_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    float mouseScroll_ = 0.0f;
    glm::vec3 acceleration_{0.0f};
};

} // namespace engine
