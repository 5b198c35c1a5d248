/*
 * Each press of S captures the screen under screenName plus screenIndex, then advances the index
 * so names differ.
 */
#include "game/dev/TakeScreen.h"

#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"

void TakeScreen::update() {
    if (!engine::Engine::current().input().getKeyDown("S")) return;
    engine::ServiceRegistry::current().screenCapture().capture(screenName + std::to_string(screenIndex) + ".png");
    ++screenIndex;
}
