#pragma once
// Developer log: plain lines to standard error, with a hook so tests can read what was said.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);

    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Silences standard error output (headless tests), the sink still sees every line.
    static void setQuiet(bool quiet);

private:
    static void write(LogLevel level, std::string_view message);
};

} // namespace engine
