#pragma once
// The dialog that asks the player to rate the game with one to five stars. More than three stars
// open the store page; a rating or a refusal closes it half a second later and is remembered, so
// it never asks again.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class RateUsMenu : public engine::Component {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kStoreStars = 3; // more than this opens the store page
    static constexpr float kCloseDelay = 0.5f;

    // A star's face: its sprite and the colour it is drawn in.
    struct StarLook {
        std::string sprite;
        engine::Color color;
    };

    std::string googlePlayLink;
    std::array<engine::Handle<engine::Image>, kStarCount> stars;
    StarLook star_full{"star", {1.0f, 0.8f, 0.1f, 1.0f}};
    StarLook star_null{"star", {0.35f, 0.35f, 0.38f, 1.0f}};
    std::int32_t currentStars = 0;

    // The stars, the confirm and the refuse of the dialog, reached through `dialog` when called.
    static void AddOperations(engine::UiOperations& operations, std::function<RateUsMenu*()> dialog);
    void Bind(const engine::UiLayout& layout);

    std::int32_t LevelsEnter() const { return _levelsEnter; }
    void LevelsEnter(std::int32_t levels) { _levelsEnter = levels; }

    void onEnable() override;
    void onDisable() override;

    void RateStar(std::int32_t s);
    void Highlight(std::int32_t index);
    void SetStarRaycast(bool status);
    void RateUsYes();
    void RateUsNo();
    engine::Routine CloseRateUs(float t);

private:
    std::int32_t _levelsEnter = 0;
};
