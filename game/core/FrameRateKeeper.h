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
class Text;
} // namespace engine

class FrameRateKeeper {
public:
    static constexpr const char* kNotice = "qualityNotice"; // the ride HUD's text
    static constexpr double kNoticeMs = 4000.0;

    // Before the first scene loads, while the service registry is current.
    FrameRateKeeper();

    // One frame of the game, `frameMs` long, with `active` the scene on screen.
    void frame(double frameMs, engine::Scene& active);

private:
    static engine::AutoQuality::Choice inUse();
    static void apply(const engine::AutoQuality::Choice& choice);
    static void store(const engine::AutoQuality::Choice& choice);
    void showNotice(engine::Text& notice, const engine::AutoQuality::Choice& choice);

    std::optional<engine::AutoQuality> measuring_;
    std::optional<engine::AutoQuality> guard_; // while riding
    engine::Handle<engine::GameObject> shown_;
    double noticeLeftMs_ = 0.0;
};
