#pragma once
// Scripted input: a file of timed events ("TIME VERB ARGS", one a line, '#' starts a comment)
// played into the input layer as a run reaches their times. Clicks, spawns, the video back-end's
// answers and quit go to the caller.
#include "engine/input/Input.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    struct Event {
        double time = 0.0;
        std::string verb;           // key, axis, button, click, touch, accel, spawn, ads, quit
        std::string name;           // key, axis, button or object name; the answer of ads
        std::vector<float> numbers; // axis value; touch id, x, y; acceleration; spawn x, y, z, yaw
        std::string state;          // down, up, move
        int line = 0;
    };
    struct Handlers {
        std::function<void(const std::string& objectName)> click;
        std::function<void()> quit;
        std::function<void(const glm::vec3& position, float yawDegrees)> spawn; // puts the ridden bike there
        std::function<void(const std::string& answer)> ads; // how the local video back-end answers next
    };

    // A script beyond this is no script a person or tool wrote (an hour of events at every frame is
    // some megabytes).
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t{16} * 1024 * 1024;

    // The script, or a one-line message naming the line that is wrong.
    static std::variant<ScriptedInput, std::string> parse(const std::string& text);
    // Only a regular file of at most `maxFileBytes` is read; anything else is refused with a message.
    static std::variant<ScriptedInput, std::string> load(const std::string& path);

    // Plays every event due by `now` (seconds since start) that has not been played yet.
    void play(double now, Input& input, const Handlers& handlers);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

} // namespace engine
