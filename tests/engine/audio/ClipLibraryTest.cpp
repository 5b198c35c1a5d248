/*
 * Checks the built-in clips, which are fetched by name, for usable level, seamless looping and
 * repeatable synthesis. The tests work directly on the samples and need no engine or mixer.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

TEST(ClipLibrary, EveryClipIsAudibleAndFinite) {
    ClipLibrary clips;
    for (std::string_view name : ClipLibrary::names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = clips.get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clips.get(name), clip); // made once
        ASSERT_GT(clip->frames(), 1000u);
        const std::vector<float>& s = clip->samples();
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        float loudest = 0.0f;
        double energy = 0.0;
        for (float x : s) {
            loudest = std::max(loudest, std::abs(x));
            energy += static_cast<double>(x) * x;
        }
        EXPECT_GT(loudest, 0.3f);
        EXPECT_LE(loudest, 1.0f);
        // The root mean square must be high enough too, since a single loud sample in a silent
        // clip would pass the peak check.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01);
    }
    EXPECT_EQ(clips.get("no such clip"), nullptr);
}

TEST(ClipLibrary, LoopsRunFromTheirEndIntoTheirStartWithoutAJump) {
    ClipLibrary clips;
    for (std::string_view name : ClipLibrary::names()) {
        if (name == "gear_click" || name == "crash") continue; // played once, not looped
        SCOPED_TRACE(name);
        AudioClipPtr clip = clips.get(name);
        const std::vector<float>& s = clip->samples();
        std::vector<float> steps;
        // The step from the last sample back to the first is not among these; it is the one
        // compared with them below.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // No bigger than all but the largest 1% of the steps inside the clip.
        auto percentile99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        // nth_element puts at this position the value a full sort would put there, without sorting
        // the rest.
        std::nth_element(steps.begin(), percentile99, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), *percentile99);
    }
}

TEST(ClipLibrary, TheMusicIsTheSameEveryTime) {
    std::vector<float> music = MusicSynth::loop();
    // Four bars of four beats are 16 beats of half a second, so 8 seconds.
    EXPECT_EQ(music.size(), 8u * 44100u); // four bars at 120 beats a minute
    EXPECT_EQ(MusicSynth::loop(), music);
}
