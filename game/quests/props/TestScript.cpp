/*
 * Logs the name of an object that enters the trigger if it carries BikeControl, and ignores
 * others.
 */
#include "game/quests/props/TestScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/riding/BikeControl.h"

void TestScript::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    engine::Log::info("Obj Name: " + other.gameObject().name());
}
