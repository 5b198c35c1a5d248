#pragma once
// The desktop stand-in for the attribution SDK: each connect becomes one log line and, when a
// journal is given, the line {"attribution": "connect"} in it.
#include "engine/services/AttributionService.h"
#include "engine/services/EventJournal.h"

#include <memory>

namespace engine {

class LocalAttributionService : public AttributionService {
public:
    explicit LocalAttributionService(std::shared_ptr<EventJournal> journal = nullptr);

    void connect(const std::string& apiKey) override;

private:
    std::shared_ptr<EventJournal> journal_;
};

} // namespace engine
