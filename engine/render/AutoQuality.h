#pragma once
// Chooses the quality level and render scale from the times frames take, so the game holds 60
// frames a second. It only decides; the caller feeds it every frame's time and applies what it
// chooses. Two ways of working:
// - Measure (a first start): from the best choice down, each choice is measured for a moment and
//   the first that holds 60 fps is kept; the measuring then ends.
// - Guard (while playing): when frames stay slow for several seconds, one step down; a few slow
//   frames (a scene loading, a hitch) change nothing.
// The steps down are a ladder: each level at its own render scale, then at a smaller one.
#include <optional>
#include <vector>

namespace engine {

class AutoQuality {
public:
    struct Choice {
        int level = 0;
        float renderScale = 1.0f;
        bool operator==(const Choice&) const = default;
    };
    enum class Mode { Measure, Guard };

    static constexpr double kBudgetMs = 1000.0 / 60.0;
    // Frames right after a change are not counted: shaders and images are still being made.
    static constexpr double kSettleMs = 500.0;
    static constexpr double kMeasureWindowMs = 1000.0;
    static constexpr double kGuardWindowMs = 4000.0;
    // How far over the budget the median frame may be: measuring leaves room for the timer's jitter;
    // guarding steps down only for frames that are plainly slow (under 48 fps).
    static constexpr double kMeasureSlack = 1.1;
    static constexpr double kGuardSlack = 1.25;

    // Measure starts from the top of the ladder, whatever `start` is; Guard from `start`.
    AutoQuality(Mode mode, const Choice& start);

    // The steps, best first, built from the engine's quality levels.
    static std::vector<Choice> ladder();
    // The next step below `choice` (which need not be on the ladder), if there is one.
    static std::optional<Choice> below(const Choice& choice);

    // One frame's time; returns the choice to apply when it changes.
    std::optional<Choice> addFrame(double frameMs);
    const Choice& choice() const { return choice_; }
    // Measuring has kept a choice (Guard never finishes).
    bool finished() const { return finished_; }

private:
    void restartWindow();

    Mode mode_;
    Choice choice_;
    bool finished_ = false;
    double settledFor_ = 0.0; // ms of frames since the last change, up to kSettleMs
    double windowMs_ = 0.0;
    std::vector<double> window_;
};

} // namespace engine
