#include "engine/services/LocalAttributionService.h"

#include "engine/core/Log.h"

namespace engine {

// The key is configuration, not news: the line only says that the connect happened.
void LocalAttributionService::connect(const std::string&) { Log::info("attribution (local): connect"); }

} // namespace engine
