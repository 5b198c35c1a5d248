#pragma once
// The desktop stand-in for the attribution SDK: each connect becomes one log line.
#include "engine/services/AttributionService.h"

namespace engine {

class LocalAttributionService : public AttributionService {
public:
    void connect(const std::string& apiKey) override;
};

} // namespace engine
