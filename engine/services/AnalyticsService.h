#pragma once
// The analytics SDK as the game sees it: progression events, each with a status, one to three
// progression names and a score; fire and forget. The service registry holds the back-end in use.
#include <string>
#include <vector>

namespace engine {

class AnalyticsService {
public:
    enum class Status { Start, Complete, Fail };

    virtual ~AnalyticsService() = default;
    // Asking again is harmless.
    virtual void initialize() = 0;
    virtual void progressionEvent(Status status, const std::vector<std::string>& names, int score) = 0;
};

} // namespace engine
