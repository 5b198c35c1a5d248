// The frame-rate keeper on the real world scene: frames that stay slow while riding step the
// quality down one rung, store it, and say on the ride HUD what changed for a few seconds.
#include "game/core/FrameRateKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "game/save/SaveSystem.h"
#include "support/GameFixture.h"

#include <stdexcept>
#include <string>

namespace {

constexpr double kSlowFrameMs = 40.0;
constexpr double kFastFrameMs = 10.0;
constexpr int kSlowSeconds = 6; // past the settling time and the keeper's window

struct StepCase {
    const char* name;
    int level;
    float renderScale;
    const char* notice;
    int storedLevel;
    float storedScale;
};

const StepCase kStepCases[] = {
    {"a level's own scale steps to a smaller one", 2, 1.0f, "Resolution lowered to 85 % to keep the game smooth", 2,
     0.85f},
    {"a level's smaller scale steps to the next level", 2, 0.85f, "Quality lowered to Medium to keep the game smooth",
     1, 0.67f},
};

} // namespace

class FrameRateKeeperTest : public GameFixture {
protected:
    engine::GameObject& notice() {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == FrameRateKeeper::kNotice) return *object;
        throw std::runtime_error("the ride HUD has no quality notice");
    }
    void feed(FrameRateKeeper& keeper, double frameMs, double seconds) {
        for (double spent = 0.0; spent < seconds * 1000.0; spent += frameMs) keeper.frame(frameMs, activeScene());
    }
};

TEST_F(FrameRateKeeperTest, SlowFramesWhileRidingStepDownStoreTheStepAndSayWhatChanged) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        SaveSystem::SaveSettingsData(SettingsSaves{}); // a stored record: no first-start measuring
        services->quality().setQualityLevel(c.level);
        services->quality().setRenderScale(c.renderScale);
        FrameRateKeeper keeper;
        load("Freeroam");
        ASSERT_FALSE(notice().activeSelf());

        feed(keeper, kSlowFrameMs, kSlowSeconds);
        ASSERT_TRUE(notice().activeSelf());
        EXPECT_EQ(notice().getComponentInChildren<engine::Text>(true)->text(), c.notice);
        EXPECT_EQ(services->quality().qualityLevel(), c.storedLevel);
        const SettingsSaves stored = SaveSystem::CreateOrGetSettingsSaves();
        EXPECT_EQ(stored.qualityLevel, c.storedLevel);
        EXPECT_NEAR(stored.renderScale, c.storedScale, 1e-3f);

        feed(keeper, kFastFrameMs, FrameRateKeeper::kNoticeMs / 1000.0 + 1.0);
        EXPECT_FALSE(notice().activeSelf()) << "the notice goes after a few seconds";
    }
}
