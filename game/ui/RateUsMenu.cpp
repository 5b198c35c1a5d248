/*
 * Turns presses on the rating dialog into a stored answer. A star press keeps its number in
 * currentStars and repaints the row; the confirm writes that number to the preferences and, for a
 * high rating, opens the store link, while the refusal writes its own flags. Both answers end in
 * CloseRateUs, which waits and then deactivates the dialog's object. Bind has to run first, since
 * painting and touch switching skip star handles that are still empty.
 */
#include "game/ui/RateUsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/UrlOpener.h"
#include "game/save/PrefKeys.h"

#include <charconv>

namespace {

engine::PreferenceStore& prefs() { return engine::ServiceRegistry::current().preferences(); }

} // namespace

void RateUsMenu::AddOperations(engine::UiOperations& operations, std::function<RateUsMenu*()> dialog) {
    operations
        .addWithArgument("RateStar",
                         [dialog](const std::string& number) {
                             std::int32_t star = 0;
                             const char* end = number.data() + number.size();
                             const auto [stop, fault] = std::from_chars(number.data(), end, star);
                             RateUsMenu* menu = dialog();
                             // The whole text must be one number from 1 to 5: "4" passes, "4x"
                             // stops before the end, an empty text gives a fault, and "0" or "6"
                             // is out of range.
                             if (fault != std::errc() || stop != end || star < 1 || star > kStarCount || !menu) return;
                             menu->RateStar(star);
                             menu->Highlight(star);
                         })
        .add("RateUsYes",
             [dialog] {
                 if (RateUsMenu* menu = dialog()) menu->RateUsYes();
             })
        .add("RateUsNo", [dialog] {
            if (RateUsMenu* menu = dialog()) menu->RateUsNo();
        });
}

void RateUsMenu::Bind(const engine::UiLayout& layout) {
    // Layout names count from one and the array from zero, so stars[0] is "RateStar:1" and
    // stars[4] is "RateStar:5".
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i] = layout.get<engine::Image>("RateStar:" + std::to_string(i + 1));
    Highlight(0);
}

void RateUsMenu::onEnable() { SetStarRaycast(true); }

void RateUsMenu::onDisable() {
    SetStarRaycast(false);
    Highlight(0);
}

void RateUsMenu::RateStar(std::int32_t s) { currentStars = s; }

void RateUsMenu::Highlight(std::int32_t index) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // An index of 3 fills slots 0, 1 and 2 and leaves 3 and 4 dim; 0 dims the whole row.
        const StarLook& look = static_cast<std::int32_t>(i) < index ? star_full : star_null;
        stars[i]->setSprite(look.sprite);
        stars[i]->setColor(look.color);
    }
}

void RateUsMenu::SetStarRaycast(bool status) {
    for (const engine::Handle<engine::Image>& star : stars)
        if (star) star->setRaycastTarget(status);
}

void RateUsMenu::RateUsYes() {
    engine::Log::info(gameObject().name());
    // With no star chosen nothing is stored and the dialog stays open.
    if (currentStars == 0) return;
    prefs().setInt(PrefKeys::UserRatedUs, currentStars);
    if (currentStars > kStoreStars) {
        engine::Log::error("Oppened LINK");
        engine::ServiceRegistry::current().urlOpener().open(googlePlayLink);
        prefs().setInt(PrefKeys::RateUs, 0);
        prefs().setInt(PrefKeys::RateUsAppStore, 1);
    }
    startRoutine(CloseRateUs(kCloseDelay));
}

void RateUsMenu::RateUsNo() {
    engine::Log::error("Oppened Not Link");
    prefs().setInt(PrefKeys::SayNo, 1);
    prefs().setInt(PrefKeys::RateUs, 0);
    startRoutine(CloseRateUs(kCloseDelay));
}

engine::Routine RateUsMenu::CloseRateUs(float t) {
    // The delay is a by-value parameter, so it stays valid in the routine's frame across the wait.
    co_await engine::WaitForSeconds(t);
    gameObject().setActive(false);
}
