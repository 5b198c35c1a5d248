#include "engine/services/EventJournal.h"

#include "engine/core/Log.h"

#include <fstream>

namespace engine {

EventJournal::EventJournal(std::filesystem::path file, std::uintmax_t rollOverBytes)
    : file_(std::move(file)), rollOverBytes_(rollOverBytes) {}

std::filesystem::path EventJournal::previousFile() const {
    std::filesystem::path previous = file_;
    return previous += ".1";
}

void EventJournal::append(const nlohmann::ordered_json& event) {
    // Names come from the game, but a stray byte must not make the line unreadable.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (write(line)) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        Log::warning("event journal: cannot write " + file_.string() + "; events go to the log only");
    }
}

bool EventJournal::write(const std::string& line) {
    std::error_code error;
    // The store makes the data folder at its first save, which may come after the first event.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    if (!error && size + line.size() > rollOverBytes_) {
        std::filesystem::rename(file_, previousFile(), error);
        if (error) return false;
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    return static_cast<bool>(out);
}

} // namespace engine
