/*
 * Schedules the removal of its own object as it starts.
 */
#include "game/quests/props/ExplotionParticle.h"

#include "engine/runtime/SceneHelpers.h"

void ExplotionParticle::start() { engine::destroy(gameObject(), delay); }
