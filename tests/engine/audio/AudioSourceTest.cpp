/*
 * Drives audio sources through playback, looping, pausing, one-shots, deactivation and
 * destruction, and judges them by the mixed samples and the reported play time. Time moves on in
 * two ways: mix() advances a source by exactly the frames asked for, and engine.frame() advances
 * it by the frame's duration while no device is open. Sources on one engine share one mix, so
 * loops that make several switch each off when done.
 */
#include "AudioFixture.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// 0 rising to 0.5 over 0.1 s: each output sample shows exactly where in the clip it was read.
AudioClipPtr ramp() {
    // Neighbouring samples differ by 0.5 / 4410, about 0.00011, so a tolerance of 0.00001 shows a
    // read position that is off by a tenth of a frame.
    std::vector<float> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * static_cast<float>(i) / 4410.0f;
    return std::make_shared<const AudioClip>("ramp", std::move(samples));
}

bool silent(const std::vector<float>& stereo) {
    return std::all_of(stereo.begin(), stereo.end(), [](float x) { return x == 0.0f; });
}
} // namespace

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PitchIsThePlaybackRate) {
    for (float pitch : {2.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(pitch);
        AudioSource& speaker = source(ramp(), false);
        speaker.setPitch(pitch);
        const auto heard = static_cast<std::size_t>(4410.0f / pitch);
        // Stopping two frames early leaves the clip still playing. At pitch 2 the clip lasts 2205
        // frames: 2203 of them reach position 4406, and the four mixed later pass the end at 4410.
        std::vector<float> out = mixer().mix(heard - 2);
        for (std::size_t k = 0; k + 2 < heard; k += 97)
            ASSERT_NEAR(out[2 * k], 0.5f * pitch * static_cast<float>(k) / 4410.0f, 1e-5f) << "frame " << k;
        EXPECT_NEAR(speaker.time(), pitch * static_cast<float>(heard - 2) / 44100.0f, 1e-6f);
        EXPECT_TRUE(speaker.isPlaying());
        mixer().mix(4);
        EXPECT_FALSE(speaker.isPlaying());
        EXPECT_EQ(speaker.time(), 0.0f);
        speaker.gameObject().setActive(false);
    }
}

TEST_F(AudioSourceTest, PitchedEngineLoopsRunOnWithoutAJumpAtTheLoopPoint) {
    for (std::string_view name : {"engine_idle", "engine_low", "engine_high"}) {
        SCOPED_TRACE(name);
        // The library is a temporary; the shared pointer keeps the clip alive after it is gone.
        AudioClipPtr clip = ClipLibrary().get(name);
        AudioSource& speaker = source(clip);
        constexpr float kPitch = 1.37f;
        speaker.setPitch(kPitch);
        // One pass of the loop in output frames. The pitch makes this a fraction in general, so
        // wraps fall between output samples, and 2.5 passes contain two of them.
        const auto loopFrames = static_cast<double>(clip->frames()) / kPitch;
        std::vector<float> out = mixer().mix(static_cast<std::size_t>(2.5 * loopFrames));
        float atWraps = 0.0f;
        float elsewhere = 0.0f;
        for (std::size_t k = 0; 2 * k + 2 < out.size(); ++k) {
            float step = std::abs(out[2 * k + 2] - out[2 * k]);
            double fromWrap = std::fmod(static_cast<double>(k), loopFrames);
            // Steps within 8 frames either side of a wrap are kept apart from the rest. A click at
            // the loop point would make the biggest step near a wrap exceed the biggest one
            // elsewhere.
            bool nearWrap = fromWrap < 8.0 || fromWrap > loopFrames - 8.0;
            float& biggest = nearWrap ? atWraps : elsewhere;
            biggest = std::max(biggest, step);
        }
        // Guards against a silent output, which would meet the next check trivially.
        EXPECT_GT(atWraps, 0.0f);
        EXPECT_LE(atWraps, elsewhere);
        EXPECT_TRUE(speaker.isPlaying());
        speaker.gameObject().setActive(false);
    }
}

TEST_F(AudioSourceTest, ASourceOnAnInactiveObjectIsStoppedAndSilent) {
    GameObject& bike = createObject("bike");
    AudioSource& speaker = source(tone(0.5f));
    speaker.transform().setParent(&bike.transform());
    ASSERT_TRUE(speaker.isPlaying());

    bike.setActive(false);
    EXPECT_FALSE(speaker.isPlaying());
    // Neither call starts anything while a parent is inactive.
    speaker.play();
    speaker.playOneShot(tone(0.5f));
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(silent(mixer().mix(2048)));

    bike.setActive(true); // plays on awake again, like every enable
    EXPECT_TRUE(speaker.isPlaying());
    speaker.setEnabled(false);
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(silent(mixer().mix(2048)));
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheMix) {
    AudioSource& speaker = source(tone(0.5f));
    speaker.playOneShot(tone(0.5f));
    destroy(speaker.gameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the mix is checked.
    engine.frame(0.02f);
    EXPECT_TRUE(silent(mixer().mix(2048)));
}

TEST_F(AudioSourceTest, PlayPauseAndStopStates) {
    AudioSource& speaker = source(tone(0.5f, 441.0f, 0.5f), false);
    EXPECT_TRUE(speaker.isPlaying());
    mixer().mix(4410);
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-6f);

    speaker.pause();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(silent(mixer().mix(4410)));
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-6f);
    speaker.unPause();
    EXPECT_TRUE(speaker.isPlaying());

    // Without a device, frames move the sound on in real time, paused game or not.
    engine.time().setTimeScale(0.0f);
    engine.frame(0.25f);
    // 0.1 s already played plus 0.25 s is 0.35 s; the next frame would reach 0.6 s, past the
    // clip's 0.5 s.
    EXPECT_NEAR(speaker.time(), 0.35f, 1e-3f);
    engine.frame(0.25f);
    EXPECT_FALSE(speaker.isPlaying()); // the clip ran out

    speaker.play();
    speaker.setTime(0.2f);
    EXPECT_NEAR(speaker.time(), 0.2f, 1e-6f);
    speaker.stop();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(speaker.time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithTheSource) {
    AudioSource& speaker = source(nullptr);
    speaker.playOneShot(tone(0.2f), 1.0f);
    speaker.playOneShot(tone(0.2f), 0.5f);
    EXPECT_FALSE(speaker.isPlaying());                 // one-shots are not the source's clip
    // The tones are in phase, so their peaks add: 0.2 at full volume plus 0.2 at half is 0.3.
    EXPECT_NEAR(peak(mixer().mix(4400)), 0.3f, 1e-3f); // whole periods: the clip below starts in phase

    speaker.setClip(tone(0.2f));
    speaker.play();
    EXPECT_NEAR(peak(mixer().mix(4410)), 0.5f, 1e-3f);
    speaker.setClip(tone(0.1f)); // another clip stops the one playing, not the one-shots
    EXPECT_FALSE(speaker.isPlaying());
    // The one-shots last 44100 frames and only 13220 are mixed in this test, so they are still
    // sounding here.
    EXPECT_NEAR(peak(mixer().mix(4410)), 0.3f, 1e-3f);
    speaker.stop();
    EXPECT_TRUE(silent(mixer().mix(4410)));
}
