/*
 * Sends each message to the installed sink, if there is one, and to standard error unless quiet.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& sink() {
    // A local static is built on first use, so logging also works while other globals are being
    // initialised.
    static Log::Sink current;
    return current;
}
bool& quiet() {
    static bool value = false;
    return value;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

Log::Sink Log::setSink(Sink newSink) {
    // The old sink is handed back so a caller can restore it afterwards.
    Sink previous = std::move(sink());
    sink() = std::move(newSink);
    return previous;
}

void Log::setQuiet(bool value) { quiet() = value; }

void Log::write(LogLevel level, std::string_view message) {
    // A string_view need not end in a null, which the %s below requires; the copy does.
    std::string line(message);
    if (sink()) sink()(level, line);
    if (!quiet()) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
}

} // namespace engine
