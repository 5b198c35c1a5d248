#pragma once
// The desktop stand-in for the analytics SDK: each progression event becomes one log line and, when
// a journal is given, one line of it, a JSON object {"status": "start|complete|fail", "names": [...],
// "score": n}.
#include "engine/services/AnalyticsService.h"
#include "engine/services/EventJournal.h"

#include <memory>

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kJournalFile = "analytics.jsonl"; // in the data folder

    explicit LocalAnalyticsService(std::shared_ptr<EventJournal> journal = nullptr);

    void initialize() override;
    void progressionEvent(Status status, const std::vector<std::string>& names, int score) override;

private:
    std::shared_ptr<EventJournal> journal_;
    bool initialized_ = false;
};

} // namespace engine
