#include "game/core/FrameRateKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Text.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"

#include <string>

namespace {

engine::QualitySettings& quality() { return engine::ServiceRegistry::current().quality(); }

engine::Text* noticeIn(engine::Scene& scene) {
    for (engine::GameObject* object : scene.objects())
        if (object->name() == FrameRateKeeper::kNotice) return object->getComponent<engine::Text>();
    return nullptr;
}

} // namespace

FrameRateKeeper::FrameRateKeeper() {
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
        if (noticeLeftMs_ <= 0.0)
            if (engine::GameObject* shown = shown_.get()) shown->setActive(false);
    }
    if (measuring_) {
        measuring_->addFrame(frameMs);
        apply(measuring_->choice()); // the garage's settings apply the fresh record's level as it starts
        if (!measuring_->finished()) return;
        store(measuring_->choice());
        measuring_.reset();
    }
    engine::Text* notice = noticeIn(active);
    if (!notice) {
        guard_.reset(); // not riding: the next ride is watched afresh
        return;
    }
    if (!guard_) guard_.emplace(engine::AutoQuality::Mode::Guard, inUse());
    if (const auto next = guard_->addFrame(frameMs)) {
        apply(*next);
        store(*next);
        showNotice(*notice, *next);
    }
}

void FrameRateKeeper::showNotice(engine::Text& notice, const engine::AutoQuality::Choice& choice) {
    const std::string level = engine::QualitySettings::levels()[static_cast<std::size_t>(choice.level)].name;
    notice.setText("Quality lowered to " + level + " to keep the game smooth");
    notice.gameObject().setActive(true);
    shown_ = engine::Handle<engine::GameObject>(notice.gameObject());
    noticeLeftMs_ = kNoticeMs;
}
