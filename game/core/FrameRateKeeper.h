#pragma once
// Holds 60 frames a second in a window. At a first start (no settings record yet) it measures the
// frames and keeps the quality level and render scale that hold the rate, storing them as the
// player's settings. While riding (a scene with the ride HUD's notice), when frames stay slow for
// several seconds it steps down, stores the step and says so once in a short notice.
// Headless runs have no real frame times and make none.
#include "engine/core/Handle.h"
#include "engine/render/AutoQuality.h"

#include <optional>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class FrameRateKeeper {
public:
    static constexpr const char* kNotice = "qualityNotice"; // the ride HUD's panel with the text
    static constexpr double kNoticeMs = 4000.0;

    // Before the first scene loads, while the service registry is current.
    FrameRateKeeper();

    // One frame of the game, `frameMs` long, with `active` the scene on screen.
    void frame(double frameMs, engine::Scene& active);

private:
    static engine::AutoQuality::Choice inUse();
    static void apply(const engine::AutoQuality::Choice& choice);
    static void store(const engine::AutoQuality::Choice& choice);
    // Says what the step changed: the level, or at the same level only the resolution.
    void showNotice(engine::GameObject& notice, const engine::AutoQuality::Choice& before,
                    const engine::AutoQuality::Choice& after);

    std::optional<engine::AutoQuality> measuring_;
    std::optional<engine::AutoQuality> guard_; // while riding
    engine::Handle<engine::GameObject> shown_;
    double noticeLeftMs_ = 0.0;
};
