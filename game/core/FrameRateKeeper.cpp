/*
 * Runs two AutoQuality helpers, one after the other. Without a settings record the constructor
 * starts measuring_, and frame() feeds it frame times, puts its choice in force and stores that
 * once it finishes. After that frame() gives the times to guard_, but only while the active scene
 * holds the notice object. Each step guard_ returns is applied, stored and shown on the notice,
 * which a countdown in frame() hides again.
 */
#include "game/core/FrameRateKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Text.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"

#include <cmath>
#include <string>

namespace {

engine::QualitySettings& quality() { return engine::ServiceRegistry::current().quality(); }

engine::GameObject* noticeIn(engine::Scene& scene) {
    for (engine::GameObject* object : scene.objects())
        if (object->name() == FrameRateKeeper::kNotice) return object;
    return nullptr;
}

} // namespace

FrameRateKeeper::FrameRateKeeper() {
    // The record's presence alone decides: once one is stored, later starts skip measuring.
    if (engine::ServiceRegistry::current().preferences().hasKey(PrefKeys::SettingsSaves)) return;
    measuring_.emplace(engine::AutoQuality::Mode::Measure, inUse());
    apply(measuring_->choice());
}

engine::AutoQuality::Choice FrameRateKeeper::inUse() { return {quality().qualityLevel(), quality().renderScale()}; }

void FrameRateKeeper::apply(const engine::AutoQuality::Choice& choice) {
    quality().setQualityLevel(choice.level);
    quality().setRenderScale(choice.renderScale);
}

void FrameRateKeeper::store(const engine::AutoQuality::Choice& choice) {
    SettingsSaves saves = SaveSystem::CreateOrGetSettingsSaves();
    saves.qualityLevel = choice.level;
    saves.renderScale = choice.renderScale;
    SaveSystem::SaveSettingsData(saves);
}

void FrameRateKeeper::frame(double frameMs, engine::Scene& active) {
    if (noticeLeftMs_ > 0.0) {
        noticeLeftMs_ -= frameMs;
        // The wait spans many frames (4000 ms is 250 frames of 16 ms) and the scene can change
        // meanwhile, so the handle is asked for a live object before hiding it.
        if (noticeLeftMs_ <= 0.0)
            if (engine::GameObject* shown = shown_.get()) shown->setActive(false);
    }
    if (measuring_) {
        measuring_->addFrame(frameMs);
        apply(measuring_->choice()); // the garage's settings apply the fresh record's level as it starts
        // Returning here keeps the guard from judging frames while the measuring still changes the
        // quality.
        if (!measuring_->finished()) return;
        store(measuring_->choice());
        measuring_.reset();
    }
    engine::GameObject* notice = noticeIn(active);
    if (!notice) {
        guard_.reset(); // not riding: the next ride is watched afresh
        return;
    }
    // Built once per ride from the settings in force at that moment; rebuilding it each frame
    // would lose the frames it has already seen.
    if (!guard_) guard_.emplace(engine::AutoQuality::Mode::Guard, inUse());
    // Must be read before apply(), which changes what inUse() returns; showNotice() needs the old
    // level to tell what changed.
    const engine::AutoQuality::Choice before = inUse();
    if (const auto next = guard_->addFrame(frameMs)) {
        apply(*next);
        store(*next);
        showNotice(*notice, before, *next);
    }
}

void FrameRateKeeper::showNotice(engine::GameObject& notice, const engine::AutoQuality::Choice& before,
                                 const engine::AutoQuality::Choice& after) {
    constexpr float kPercent = 100.0f;
    // An unchanged level means the step lowered the render scale: 0.85 reads "Resolution lowered
    // to 85 %".
    const std::string change =
        after.level == before.level
            ? "Resolution lowered to " + std::to_string(std::lround(after.renderScale * kPercent)) + " %"
            : "Quality lowered to " + engine::QualitySettings::levels()[static_cast<std::size_t>(after.level)].name;
    if (auto* text = notice.getComponentInChildren<engine::Text>(true))
        text->setText(change + " to keep the game smooth");
    notice.setActive(true);
    shown_ = engine::Handle<engine::GameObject>(notice);
    noticeLeftMs_ = kNoticeMs;
}
