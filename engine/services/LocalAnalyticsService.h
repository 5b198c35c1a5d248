#pragma once
// The desktop stand-in for the analytics SDK: each progression event becomes one log line, a JSON
// object {"status": "start|complete|fail", "names": [...], "score": n}.
#include "engine/services/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    void initialize() override;
    void progressionEvent(Status status, const std::vector<std::string>& names, int score) override;

private:
    bool initialized_ = false;
};

} // namespace engine
