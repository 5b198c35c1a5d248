/*
 * The first start and each return from a pause go through the same static call, which looks up the
 * service and its key afresh every time.
 */
#include "game/services/AttributionScript.h"

#include "engine/runtime/SceneHelpers.h"
#include "engine/services/AttributionService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/ServiceKeys.h"

void AttributionScript::awake() { engine::dontDestroyOnLoad(gameObject()); }

void AttributionScript::start() { AttributionConnect(); }

void AttributionScript::onApplicationPause(bool paused) {
    if (!paused) AttributionConnect();
}

void AttributionScript::AttributionConnect() {
    engine::ServiceRegistry::current().attribution().connect(ServiceKeys::get().attributionApiKey);
}
