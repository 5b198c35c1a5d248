#pragma once
// The gap to the ghost, shown for a moment at each checkpoint: "+0.84" when the rider is that
// much behind it, "-1.20" when ahead. One stands in a scene, on its own canvas from
// content/ui/ghost.json, so the gap at the finish stays in sight after the course has gone.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <string>

class GhostGap : public engine::Component {
public:
    static constexpr const char* kLayout = "ui/ghost.json";
    static constexpr float kShownFor = 2.5f; // seconds of game time
    static constexpr engine::Color kBehind{1.0f, 0.36f, 0.3f, 1.0f};
    static constexpr engine::Color kAhead{0.35f, 1.0f, 0.5f, 1.0f};

    engine::Handle<engine::GameObject> ghostGap; // the panel, shown with the gap
    engine::Handle<engine::Text> ghostGapText;

    // The scene's gap display, made on first use.
    static GhostGap& Of(engine::Scene& scene);
    // "+0.84", "-1.20": the sign always, two decimals.
    static std::string Format(float gap);

    void Show(float gap);
    void update() override;

private:
    float shownFor_ = 0.0f;
};
