#include "game/dev/TakeScreen.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/render/ScreenCapture.h"

void TakeScreen::update() {
    if (!engine::Engine::current().input().getKeyDown("S")) return;
    engine::ScreenCapture::capture(screenName + std::to_string(screenIndex) + ".png");
    ++screenIndex;
}
