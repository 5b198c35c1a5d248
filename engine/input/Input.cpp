/*
 * Turns queued input events into one picture per frame. Back-ends only append to the queue;
 * beginFrame clears the last frame's presses, releases and movement, applies the events in order,
 * then checks the mapped buttons again and eases the keyboard axes. Held states carry over between
 * frames, while presses and releases last for one. Key names are compared in normalised form,
 * button and axis names exactly as written.
 */
#include "engine/input/Input.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// A mouse movement of 10 pixels in a frame reads as 1.0 on its axis.
constexpr float kMouseAxisPerPixel = 0.1f;
}

Input::Input() {
    setAxisControls("Horizontal", {"A", "Left"}, {"D", "Right"});
    setAxisControls("Vertical", {"S", "Down"}, {"W", "Up"});
    setButtonControls("Jump", {"Space", "Pad A"});
}

void Input::setButtonControls(const std::string& button, std::vector<std::string> controls) {
    buttonControls_[button] = std::move(controls);
}

void Input::setAxisControls(const std::string& axis, std::vector<std::string> negative,
                            std::vector<std::string> positive) {
    keyAxes_[axis] = {std::move(negative), std::move(positive)};
}

bool Input::getControl(std::string_view control) const {
    return held_.count(normalizeKey(control)) > 0 || buttonsHeld_.count(std::string(control)) > 0;
}

bool Input::anyHeld(const std::vector<std::string>& controls) const {
    return std::any_of(controls.begin(), controls.end(), [this](const std::string& c) { return getControl(c); });
}

std::vector<std::string> Input::controllerButtonsPressed() const {
    std::vector<std::string> pressed;
    // The set is sorted, so names come in alphabetical order, not the order pressed. Mapped
    // buttons such as "Jump" lack the prefix and drop out.
    for (const std::string& button : buttonsDown_)
        if (isControllerButton(button)) pressed.push_back(button);
    return pressed;
}

// "Left Shift", "left_shift" and "LeftShift" all become "leftshift". The cast is needed because
// tolower is undefined for negative char values.
std::string Input::normalizeKey(std::string_view key) {
    std::string name;
    for (char c : key)
        if (c != ' ' && c != '_') name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return name;
}

// These initialisers fill Event in field order (kind, name, down, value, id, vector, phase), so
// reordering its fields would break them. Finger and mouse button numbers share id.
void Input::queueKey(std::string_view key, bool down) { queue_.push_back({Event::Kind::Key, std::string(key), down}); }
void Input::queueAxis(std::string_view axis, float value) {
    queue_.push_back({Event::Kind::Axis, std::string(axis), false, value});
}
void Input::queueButton(std::string_view button, bool down) {
    queue_.push_back({Event::Kind::Button, std::string(button), down});
}
void Input::queueTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    queue_.push_back({Event::Kind::Touch, {}, false, 0.0f, fingerId, glm::vec3(position, 0.0f), phase});
}
void Input::queueMouseButton(int button, bool down) {
    queue_.push_back({Event::Kind::MouseButton, {}, down, 0.0f, button});
}
void Input::queueMousePosition(glm::vec2 position) {
    queue_.push_back({Event::Kind::MousePosition, {}, false, 0.0f, 0, glm::vec3(position, 0.0f)});
}
void Input::queueMouseDelta(glm::vec2 delta) {
    queue_.push_back({Event::Kind::MouseDelta, {}, false, 0.0f, 0, glm::vec3(delta, 0.0f)});
}
void Input::queueMouseScroll(float notches) { queue_.push_back({Event::Kind::MouseScroll, {}, false, notches}); }
void Input::queueAcceleration(glm::vec3 acceleration) {
    queue_.push_back({Event::Kind::Acceleration, {}, false, 0.0f, 0, acceleration});
}

void Input::beginFrame(float unscaledDelta) {
    down_.clear();
    up_.clear();
    buttonsDown_.clear();
    buttonsUp_.clear();
    mouseDown_.clear();
    mouseUp_.clear();
    keysPressed_.clear();
    mouseDelta_ = glm::vec2(0.0f);
    mouseScroll_ = 0.0f;
    // A touch that ended last frame has been readable as Ended for that frame and goes now; the
    // rest count as Stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }

    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& event : events) apply(event);
    settleMappedButtons(); // the maps may have changed since the last event

    for (const auto& [name, axis] : keyAxes_) {
        // In a 0.02 s frame the value moves by up to 0.06, so a full press takes about a third of
        // a second. Reversing from 0.8 restarts at 0 and reaches -0.06; with neither or both
        // directions held it eases back to 0.
        float target = keyTarget(axis);
        float& value = easedAxes_[name];
        if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f; // snap on reversal
        value = math::moveTowards(value, target, kAxisSensitivity * unscaledDelta);
    }
}

void Input::apply(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Key:
        // insert and erase tell whether the state changed, so a repeated down event isn't a new
        // press. A key tapped within one frame ends up not held but in both down_ and up_, so the
        // tap isn't lost.
        if (event.down && held_.insert(normalizeKey(event.name)).second) {
            down_.insert(normalizeKey(event.name));
            keysPressed_.push_back(event.name);
        } else if (!event.down && held_.erase(normalizeKey(event.name))) {
            up_.insert(normalizeKey(event.name));
        }
        settleMappedButtons();
        break;
    case Event::Kind::Axis: heldAxes_[event.name] = event.value; break;
    case Event::Kind::Button:
        // Recorded apart from buttonsHeld_, or settleMappedButtons would release a mapped button
        // that the back-end holds while none of its controls is held.
        if (event.down) buttonsHeldByBackEnd_.insert(event.name);
        else buttonsHeldByBackEnd_.erase(event.name);
        setButton(event.name, event.down);
        settleMappedButtons();
        break;
    case Event::Kind::Touch: applyTouch(event); break;
    case Event::Kind::MouseButton:
        if (event.down && mouseHeld_.insert(event.id).second) mouseDown_.insert(event.id);
        else if (!event.down && mouseHeld_.erase(event.id)) mouseUp_.insert(event.id);
        break;
    case Event::Kind::MousePosition: mousePosition_ = glm::vec2(event.vector); break;
    case Event::Kind::MouseDelta: mouseDelta_ += glm::vec2(event.vector); break;
    case Event::Kind::MouseScroll: mouseScroll_ += event.value; break;
    case Event::Kind::Acceleration: acceleration_ = event.vector; break;
    }
}

// Records a press or release only when the held state changes, which lets settleMappedButtons call
// it after every event.
void Input::setButton(const std::string& name, bool down) {
    if (down && buttonsHeld_.insert(name).second) buttonsDown_.insert(name);
    else if (!down && buttonsHeld_.erase(name)) buttonsUp_.insert(name);
}

// After every key and button event, so a control let go and pressed again within one frame
// presses its mapped buttons again too.
void Input::settleMappedButtons() {
    for (const auto& [button, controls] : buttonControls_)
        setButton(button, buttonsHeldByBackEnd_.count(button) > 0 || anyHeld(controls));
}

void Input::applyTouch(const Event& event) {
    glm::vec2 position(event.vector);
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.id; });
    if (event.phase == TouchPhase::Began || it == touches_.end()) {
        // A second Began for a listed finger replaces its touch, keeping one entry per finger.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({event.id, position, glm::vec2(0.0f), TouchPhase::Began});
        return;
    }
    // Summed because several moves may arrive in one frame: x going 100, 104, 110 gives 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    if (event.phase == TouchPhase::Ended) it->phase = TouchPhase::Ended;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

float Input::keyTarget(const KeyAxis& axis) const {
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

bool Input::getKey(std::string_view key) const { return held_.count(normalizeKey(key)) > 0; }
bool Input::getKeyDown(std::string_view key) const { return down_.count(normalizeKey(key)) > 0; }
bool Input::getKeyUp(std::string_view key) const { return up_.count(normalizeKey(key)) > 0; }

float Input::getAxis(std::string_view axis) const {
    if (axis == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
    if (axis == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
    // A back-end's value wins over the keys while it isn't 0; at 0 the eased keyboard value shows
    // through.
    if (auto held = heldAxes_.find(axis); held != heldAxes_.end() && held->second != 0.0f) return held->second;
    auto eased = easedAxes_.find(axis);
    return eased == easedAxes_.end() ? 0.0f : eased->second;
}

// Skips the easing, so keys give -1, 0 or 1 at once. An axis with no key controls falls back to
// getAxis, which also covers the mouse.
float Input::getAxisRaw(std::string_view axis) const {
    if (auto held = heldAxes_.find(axis); held != heldAxes_.end() && held->second != 0.0f) return held->second;
    auto keys = keyAxes_.find(axis);
    return keys == keyAxes_.end() ? getAxis(axis) : keyTarget(keys->second);
}

bool Input::getButton(std::string_view button) const { return buttonsHeld_.count(std::string(button)) > 0; }
bool Input::getButtonDown(std::string_view button) const { return buttonsDown_.count(std::string(button)) > 0; }
bool Input::getButtonUp(std::string_view button) const { return buttonsUp_.count(std::string(button)) > 0; }

} // namespace engine
