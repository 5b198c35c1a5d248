/*
 * Turns a script's text into a time-sorted list of events, then feeds that list into the input
 * layer as time passes. Parsing splits each line into words, reads the time and lets the verb
 * decide how the rest is checked. It stops at the first bad line, so a script comes out whole or
 * not at all. Playing does no checks of its own: it relies on the parser having filled in the
 * numbers and the state that each verb needs. A cursor into the list moves forward only, so an
 * event is played at most once.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/RegularFile.h"
#include "engine/services/LocalAdsService.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// More fingers than any screen tracks at once.
constexpr int kMaxTouchId = 31;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The whole word has to be a finite number: "1.5" passes, while "1.5x" leaves an x unread and ""
// reads nothing, so both fail. The stream is tested before peek, because peeking at the end would
// itself mark it as failed.
bool number(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.peek() == EOF && std::isfinite(out);
}

std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? " " : "") + parts[i];
    return text;
}

// Fills `event` from the words after TIME; returns an empty string or what is wrong.
std::string readEvent(const std::vector<std::string>& w, ScriptedInput::Event& event) {
    // Needs at least two words, which the caller has checked; w[0] is the time.
    const std::string& verb = event.verb = w[1];
    std::size_t n = w.size();
    if (verb == "key" || verb == "button") {
        // Key names may hold spaces ("Left Shift"): everything between the verb and the state.
        if (n < 4 || (w[n - 1] != "down" && w[n - 1] != "up")) return verb + " needs NAME down|up";
        // For "1.5 key Left Shift down" n is 5, so words 2 and 3 make the name "Left Shift" and
        // word 4 is the state.
        event.name = joined(w, 2, n - 1);
        event.state = w[n - 1];
    } else if (verb == "axis") {
        float value;
        if (n < 4 || !number(w[n - 1], value)) return "axis needs NAME VALUE";
        event.name = joined(w, 2, n - 1);
        event.numbers = {value};
    } else if (verb == "click") {
        if (n < 3) return "click needs an object name";
        event.name = joined(w, 2, n);
    } else if (verb == "touch") {
        float id, x, y;
        if (n != 6 || !number(w[2], id) || !number(w[3], x) || !number(w[4], y) ||
            (w[5] != "down" && w[5] != "move" && w[5] != "up"))
            return "touch needs ID X Y down|move|up";
        // Checked here, as a float, so an absurd id never reaches the integer it becomes.
        if (!(id >= 0.0f && id <= kMaxTouchId) || id != std::floor(id))
            return "touch ID must be a whole number from 0 to " + std::to_string(kMaxTouchId);
        event.numbers = {id, x, y};
        event.state = w[5];
    } else if (verb == "accel") {
        float x, y, z;
        if (n != 5 || !number(w[2], x) || !number(w[3], y) || !number(w[4], z)) return "accel needs X Y Z";
        event.numbers = {x, y, z};
    } else if (verb == "spawn") {
        // X,Y,Z[,YAW] as one word, as the --spawn option takes it.
        std::istringstream in(n == 3 ? w[2] : std::string());
        // With a word count other than 3 the stream is empty, the loop adds nothing and the size
        // check below refuses the line. An empty part, as in "1,,3", fails as a number.
        for (std::string part; std::getline(in, part, ',');) {
            float value;
            if (!number(part, value)) return "spawn needs X,Y,Z[,YAW]";
            event.numbers.push_back(value);
        }
        if (event.numbers.size() != 3 && event.numbers.size() != 4) return "spawn needs X,Y,Z[,YAW]";
        // Playing reads four numbers for a spawn, so a missing yaw becomes 0.
        if (event.numbers.size() == 3) event.numbers.push_back(0.0f);
    } else if (verb == "ads") {
        if (n != 3 || !LocalAdsService::answerNamed(w[2])) return "ads needs ready|none|fail|skip";
        event.name = w[2];
    } else if (verb != "quit") {
        return "unknown verb '" + verb + "'";
    }
    return {};
}

} // namespace

std::variant<ScriptedInput, std::string> ScriptedInput::parse(const std::string& text) {
    ScriptedInput script;
    std::istringstream in(text);
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        Event event;
        // Blank and comment lines count too, so the number matches what an editor shows.
        event.line = lineNumber;
        float time;
        if (!number(w[0], time) || time < 0.0f)
            return "line " + std::to_string(lineNumber) + ": bad time '" + w[0] + "'";
        if (w.size() < 2) return "line " + std::to_string(lineNumber) + ": missing verb";
        event.time = time;
        if (std::string fault = readEvent(w, event); !fault.empty())
            return "line " + std::to_string(lineNumber) + ": " + fault;
        script.events_.push_back(std::move(event));
    }
    // Lines may come in any time order. The sort has to be stable so that events of equal time
    // keep their order in the file, such as a key's down and up both at 2.0.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::variant<ScriptedInput, std::string> ScriptedInput::load(const std::string& path) {
    const RegularFile file = RegularFile::read(path, maxFileBytes);
    if (!file.problem.empty()) return "cannot read input file '" + path + "': " + file.problem;
    auto parsed = parse(file.text);
    if (auto* fault = std::get_if<std::string>(&parsed)) return path + ": " + *fault;
    return parsed;
}

void ScriptedInput::play(double now, Input& input, const Handlers& handlers) {
    // The small margin absorbs rounding in the caller's clock: an event at 1.5 still plays when
    // `now` is 1.4999999999.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        // The cursor moves on before the event is dispatched, so an event whose handler isn't set
        // is passed over and doesn't hold up those after it.
        const Event& e = events_[next_++];
        bool down = e.state == "down";
        if (e.verb == "key") input.queueKey(e.name, down);
        else if (e.verb == "button") input.queueButton(e.name, down);
        else if (e.verb == "axis") input.queueAxis(e.name, e.numbers[0]);
        else if (e.verb == "accel") input.queueAcceleration({e.numbers[0], e.numbers[1], e.numbers[2]});
        else if (e.verb == "touch") {
            // The parser let only down, move and up through, so what is neither down nor up is a
            // move.
            TouchPhase phase = down ? TouchPhase::Began : e.state == "up" ? TouchPhase::Ended : TouchPhase::Moved;
            input.queueTouch(static_cast<int>(e.numbers[0]), {e.numbers[1], e.numbers[2]}, phase);
        } else if (e.verb == "click" && handlers.click) handlers.click(e.name);
        else if (e.verb == "spawn" && handlers.spawn)
            handlers.spawn({e.numbers[0], e.numbers[1], e.numbers[2]}, e.numbers[3]);
        else if (e.verb == "ads" && handlers.ads) handlers.ads(e.name);
        else if (e.verb == "quit" && handlers.quit) handlers.quit();
    }
}

} // namespace engine
