/*
 * Turns arrow keys and sideways swipes into the same Browse() call, which checks that browsing is
 * allowed before asking UIManager for the next bike. A swipe spans several frames, so fingerId_
 * and swipeStart_ remember it between updates.
 */
#include "game/garage/BikeBrowseInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiRaycaster.h"
#include "game/garage/UIManager.h"
#include "game/ui/RateUsMenu.h"

#include <algorithm>
#include <cmath>

void BikeBrowseInput::update() {
    const engine::Input& input = engine::Engine::current().input();
    if (input.getKeyDown("Left")) Browse(true);
    if (input.getKeyDown("Right")) Browse(false);
    FollowSwipe();
}

// Only while the arrows are offered, and not behind the rate-us dialog: the other menus keep the
// shown bike.
void BikeBrowseInput::Browse(bool isToggleLeft) const {
    UIManager& menu = UIManager::Instance();
    const bool asked = menu.rateUs && menu.rateUs->gameObject().activeInHierarchy();
    if (menu.arrows && menu.arrows->activeInHierarchy() && !asked) menu.ToggleNextCar(isToggleLeft);
}

void BikeBrowseInput::FollowSwipe() {
    for (const engine::Touch& touch : engine::Engine::current().input().touches()) {
        // A negative fingerId_ means no swipe is being followed, so a second finger cannot take
        // over one in progress.
        if (touch.phase == engine::TouchPhase::Began && fingerId_ < 0 && swipeArea) {
            const std::vector<engine::Graphic*> hits = engine::UiRaycaster::raycastAll(touch.position);
            // Searches the whole hit list, so the strip counts even when it isn't the first
            // graphic hit.
            if (std::find(hits.begin(), hits.end(), swipeArea.get()) != hits.end()) {
                fingerId_ = touch.fingerId;
                swipeStart_ = touch.position;
            }
        } else if (touch.phase == engine::TouchPhase::Ended && touch.fingerId == fingerId_) {
            // Freed before the distance is judged, so that a swipe too short to browse still lets
            // the next one begin.
            fingerId_ = -1;
            // Travel of (150, 40) browses; (100, 0) is too short and (150, -200) is more vertical
            // than sideways.
            const glm::vec2 travel = touch.position - swipeStart_;
            // A finger moving right brings in the bike on the left.
            if (std::abs(travel.x) >= kSwipeDistance && std::abs(travel.x) > std::abs(travel.y))
                Browse(travel.x > 0.0f);
        }
    }
}
