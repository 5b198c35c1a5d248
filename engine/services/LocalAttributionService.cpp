#include "engine/services/LocalAttributionService.h"

#include "engine/core/Log.h"

namespace engine {

LocalAttributionService::LocalAttributionService(std::shared_ptr<EventJournal> journal)
    : journal_(std::move(journal)) {}

// The key is configuration, not news: only the connect itself is told.
void LocalAttributionService::connect(const std::string&) {
    Log::info("attribution (local): connect");
    if (journal_) journal_->append({{"attribution", "connect"}});
}

} // namespace engine
