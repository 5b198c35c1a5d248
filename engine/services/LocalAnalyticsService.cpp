/*
 * Writes each progression event as a JSON object to the log and, if there is one, to the shared
 * journal.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* statusName(AnalyticsService::Status status) {
    switch (status) {
    case AnalyticsService::Status::Start: return "start";
    case AnalyticsService::Status::Complete: return "complete";
    case AnalyticsService::Status::Fail: return "fail";
    }
    return "unknown";
}
} // namespace

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}

void LocalAnalyticsService::initialize() {
    // Makes repeated calls harmless: only the first one logs.
    if (initialized_) return;
    initialized_ = true;
    Log::info("analytics (local): initialised");
}

void LocalAnalyticsService::progressionEvent(Status status, const std::vector<std::string>& names, int score) {
    // The ordered type keeps the keys in this order.
    const nlohmann::ordered_json event{{"status", statusName(status)}, {"names", names}, {"score", score}};
    // Invalid UTF-8 in a name is replaced; the default handling would throw.
    Log::info("analytics (local): " + event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // A null journal leaves the log as the only record.
    if (journal_) journal_->append(event);
}

} // namespace engine
