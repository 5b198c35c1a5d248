/*
 * Turns the argument list into an Options value, or into a message about the first argument that
 * cannot be used. CommandLine::parse walks the arguments once, takes the following value where an
 * option needs one, and hands numbers, sizes and positions to small text parsers that return false
 * on bad text. A fault ends the walk at once, so the caller gets either a complete Options or a
 * message.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <sstream>

namespace {

// The whole text must be the number: "1.5x" stops at the x, so peek() does not find the end and
// the text is refused. The stream is tested before peek(), since peeking at an already ended
// stream sets its fail bit.
bool parseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.peek() == EOF && std::isfinite(out);
}

// A number beyond the range of long fails the extraction itself, and "12.5" leaves ".5" behind, so
// both are refused.
bool parseLong(const std::string& text, long& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.peek() == EOF;
}

bool parseSpawn(const std::string& text, glm::vec4& out) {
    std::vector<float> values;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        float value;
        if (!parseFloat(part, value)) return false;
        values.push_back(value);
    }
    // Three values leave the yaw at 0: "1,2,3" becomes (1, 2, 3, 0), while "1,2,3,90" keeps the
    // 90.
    if (values.size() != 3 && values.size() != 4) return false;
    out = {values[0], values[1], values[2], values.size() == 4 ? values[3] : 0.0f};
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    long w;
    long h;
    if (x == std::string::npos || !parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h)) return false;
    // Checked while still long, so the narrowing to int below loses nothing; 16 and 8192
    // themselves pass.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

const char* CommandLine::usage() {
    return "usage: motoroam [--headless] [--data-dir DIR] [--scene NAME|INDEX] [--mode traffic|free]\n"
           "                [--frames N] [--dt SECONDS] [--input FILE] [--screenshot FILE.png]\n"
           "                [--size WxH] [--report FILE|-] [--spawn X,Y,Z[,YAW]] [--dev]\n"
           "                [--fixed-quality]\n";
}

std::variant<Options, std::string> CommandLine::parse(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Moves i on to the value so that the loop does not read it as an option. The name option
        // stays bound to the earlier element, so the messages still name it.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        auto missing = [&] { return "option " + option + " needs a value"; };
        auto bad = [&](const std::string& v) { return "invalid value '" + v + "' for " + option; };

        if (option == "--headless") options.headless = true;
        else if (option == "--dev") options.dev = true;
        else if (option == "--fixed-quality") options.fixedQuality = true;
        else if (option == "--help" || option == "-h") options.help = true;
        else if (option == "--data-dir" || option == "--scene" || option == "--mode" || option == "--frames" ||
                 option == "--dt" || option == "--input" || option == "--screenshot" || option == "--size" ||
                 option == "--report" || option == "--spawn") {
            const std::string* v = value();
            if (!v || v->empty()) return missing();
            if (option == "--data-dir") options.dataDir = *v;
            else if (option == "--scene") options.scene = *v;
            else if (option == "--mode") {
                if (*v == "traffic") options.playMode = 0;
                else if (*v == "free") options.playMode = 1;
                else return bad(*v);
            } else if (option == "--frames") {
                long frames;
                // Zero is accepted and makes Game::loop run no frame.
                if (!parseLong(*v, frames) || frames < 0) return bad(*v);
                options.frames = frames;
            } else if (option == "--dt") {
                if (!parseFloat(*v, options.dt) || options.dt <= 0.0f || options.dt > 1.0f) return bad(*v);
            } else if (option == "--input") options.inputFile = *v;
            else if (option == "--screenshot") options.screenshot = *v;
            else if (option == "--size") {
                if (!parseSize(*v, options.width, options.height)) return bad(*v);
            } else if (option == "--report") options.report = *v;
            else if (option == "--spawn") {
                glm::vec4 spawn;
                if (!parseSpawn(*v, spawn)) return bad(*v);
                options.spawn = spawn;
            }
        } else {
            return "unknown option '" + option + "'";
        }
    }
    return options;
}
