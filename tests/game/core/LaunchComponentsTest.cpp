/*
 * Tests two small components with their outside services replaced. Initializer gets a
 * ScriptedPlatform whose answers are fixed by each case, and the test reads back the call counts,
 * the time scale and the number of log lines. TakeScreen is driven through queued key presses,
 * first with no capturer and then with one that only records the file paths.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/SocialPlatform.h"
#include "game/core/Initializer.h"
#include "game/dev/TakeScreen.h"
#include "support/GameFixture.h"

#include <algorithm>

namespace {

// A social platform whose initialisation can fail and can cover the game.
class ScriptedPlatform : public engine::SocialPlatform {
public:
    ScriptedPlatform(bool alreadyInitialized, bool initSucceeds, bool showsGame)
        : initialized_(alreadyInitialized), initSucceeds_(initSucceeds), showsGame_(showsGame) {}
    bool isInitialized() const override { return initialized_; }
    // Both callbacks run before init returns, so the outcome is settled without stepping a frame.
    // The initialised flag is set before them because a callback may ask for it.
    void init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) override {
        ++inits;
        initialized_ = initSucceeds_;
        onGameShown(showsGame_);
        onInitComplete();
    }
    void activateApp() override { ++activations; }
    int inits = 0;
    int activations = 0;

private:
    bool initialized_, initSucceeds_, showsGame_;
};

} // namespace

class LaunchComponents : public GameFixture {};

TEST_F(LaunchComponents, InitializerConnectsTheSocialPlatform) {
    struct Case {
        bool alreadyInitialized, initSucceeds, showsGame;
        int inits, activations;
        float timeScale;
    };
    const Case cases[] = {
        {true, true, true, 0, 1, 1.0f},
        {false, true, true, 1, 1, 1.0f},
        {false, false, true, 1, 0, 1.0f},
        {false, true, false, 1, 1, 0.0f}, // the SDK covers the game: it stands still
    };
    for (const Case& c : cases) {
        auto platform = std::make_unique<ScriptedPlatform>(c.alreadyInitialized, c.initSucceeds, c.showsGame);
        // Taken before the move, which leaves the pointer empty; the platform object itself stays
        // where it is.
        ScriptedPlatform& seen = *platform;
        services->install(std::move(platform));
        // A case can stop time, so each one starts again from the normal scale and an empty log.
        engine->time().setTimeScale(1.0f);
        logLines.clear();
        // No frame runs between this line and the checks, so the component must do its work while
        // it is being added.
        activeScene().createObject("init").addComponent<Initializer>();
        EXPECT_EQ(seen.inits, c.inits);
        EXPECT_EQ(seen.activations, c.activations);
        EXPECT_EQ(engine->time().timeScale(), c.timeScale);
        EXPECT_EQ(logLines.size(), static_cast<std::size_t>(c.inits + 1)); // the attempt, then its outcome
    }
}

TEST_F(LaunchComponents, TakeScreenNumbersItsCapturesAndSaysOnceThatItCannotCapture) {
    std::vector<std::filesystem::path> written;
    TakeScreen& taker = activeScene().createObject("dev").addComponent<TakeScreen>();
    // The release gets its own frame, so that the next call counts as a new press and not as a key
    // still held.
    auto pressS = [&] {
        engine->input().queueKey("S", true);
        runFrames(1);
        engine->input().queueKey("S", false);
        runFrames(1);
    };
    engine::ScreenCapture& capture = services->screenCapture(); // no GL context: no capturer
    pressS();
    pressS();
    // The number moves on even when nothing could be captured. Two presses use up 0 and 1, which
    // is why the first file written below is screen2.png.
    EXPECT_EQ(taker.screenIndex, 2);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find("screen capture") != std::string::npos; }),
              1);

    capture.setFolder(folder);
    capture.setCapturer([&](const std::filesystem::path& file) {
        written.push_back(file);
        return true;
    });
    pressS();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], folder / "screen2.png");
}
