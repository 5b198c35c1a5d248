/*
 * Finds or builds the scene's one gap display, then shows a gap on it for a while. Show sets the
 * text and restarts the countdown, and update runs that down and hides the panel.
 */
#include "game/ghost/GhostGap.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/LayoutBuilder.h"

#include <cmath>
#include <cstdio>

GhostGap& GhostGap::Of(engine::Scene& scene) {
    if (auto* shown = engine::findObjectOfType<GhostGap>(true)) return *shown;
    const engine::UiLayout layout = engine::LayoutBuilder::build(scene, kLayout, engine::UiOperations());
    auto& gap = layout.canvas().addComponent<GhostGap>();
    gap.ghostGap = layout.object("ghostGap");
    gap.ghostGapText = layout.get<engine::Text>("ghostGapText");
    gap.ghostGap->setActive(false);
    return gap;
}

std::string GhostGap::Format(float gap) {
    // Rounded before the sign is chosen, so -0.004 reads "+0.00" and not "-0.00".
    const double shown = std::round(static_cast<double>(gap) * 100.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%c%.2f", shown < 0.0 ? '-' : '+', std::abs(shown));
    return text;
}

void GhostGap::Show(float gap) {
    if (!ghostGap || !ghostGapText) return;
    ghostGapText->setText(Format(gap));
    // The colour goes by the unrounded gap: 0.004 reads "+0.00" in the behind colour, while an
    // exact tie takes the ahead colour.
    ghostGapText->setColor(gap > 0.0f ? kBehind : kAhead);
    ghostGap->setActive(true);
    shownFor_ = kShownFor;
}

void GhostGap::update() {
    if (shownFor_ <= 0.0f) return;
    shownFor_ -= engine::Engine::current().time().deltaTime();
    if (shownFor_ <= 0.0f && ghostGap) ghostGap->setActive(false);
}
