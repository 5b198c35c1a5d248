#pragma once
// The attribution SDK as the game sees it: told, for an API key, that the application is running
// (at start and on every return to the foreground). The service registry holds the back-end in use.
#include <string>

namespace engine {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void connect(const std::string& apiKey) = 0;
};

} // namespace engine
