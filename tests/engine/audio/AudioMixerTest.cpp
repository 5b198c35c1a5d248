/*
 * Plays test tones through the main mixer and reads the gain back as the peak of the mixed stereo
 * divided by the tone's amplitude. No device is opened: each test pulls frames with mix() itself,
 * so results do not depend on timing. Covered are the volume in decibels, the limiter, and
 * distance and direction relative to a listener.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"

using namespace engine;

namespace {
constexpr float kAmplitude = 0.5f; // below the limiter's knee, so levels read true
}

class AudioMixerTest : public AudioFixture {};

TEST_F(AudioMixerTest, OutputLevelFollowsVolumeInDecibels) {
    source(tone(kAmplitude));
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and -3 dB gives 0.708. At -80 dB and below it is
    // zero.
    for (Case c :
         {Case{0.0f, 1.0f}, {-6.0f, 0.501f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}, {-3.0f, 0.708f}}) {
        SCOPED_TRACE(c.decibels);
        ASSERT_TRUE(mixer().setFloat("volume", c.decibels));
        EXPECT_EQ(mixer().getFloat("volume"), c.decibels);
        mixer().mix(1024); // the level glides over a few milliseconds
        // A 441 Hz tone has exactly 100 frames a period at 44100 Hz, so a sample falls right on
        // the crest and the peak equals the amplitude.
        std::vector<float> out = mixer().mix(4410);
        EXPECT_NEAR(peak(out, 0) / kAmplitude, c.gain, 1e-3f);
        EXPECT_NEAR(peak(out, 1) / kAmplitude, c.gain, 1e-3f);
        // By the formula -80 dB would be 0.0001, which the tolerance above would let through as
        // zero, so silence is checked exactly.
        if (c.gain == 0.0f) {
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
        }
    }
}

TEST_F(AudioMixerTest, OnlyExposedParametersExist) {
    EXPECT_FALSE(mixer().setFloat("pitch", 1.0f));
    EXPECT_FALSE(mixer().getFloat("pitch").has_value());
    EXPECT_EQ(mixer().getFloat("volume"), 0.0f);
}

TEST_F(AudioMixerTest, StackedLayersAreLimitedBelowFullScale) {
    for (int layer = 0; layer < 4; ++layer) source(tone(0.6f));
    mixer().setFloat("volume", 6.0f);
    // Four layers of 0.6 add up to 2.4, and +6 dB roughly doubles that to 4.8, far beyond full
    // scale.
    float loudest = peak(mixer().mix(4410));
    EXPECT_LE(loudest, 1.0f);
    EXPECT_GT(loudest, 0.95f);
}

TEST_F(AudioMixerTest, SpatialSourcesFadeWithDistanceFromTheListener) {
    createObject("camera").addComponent<AudioListener>();
    struct Case {
        AudioRolloff rolloff;
        float blend, distance, level;
    };
    // With distances 1 to 50, inverse rolloff is 1 / distance, so 4 gives 0.25, and linear is (50
    // - distance) / 49, so 25.5 gives 0.5. Blend mixes this with the flat level: half of 1 plus
    // half of 0.25 is 0.625.
    const Case cases[] = {
        {AudioRolloff::Inverse, 1.0f, 0.5f, 1.0f},   {AudioRolloff::Inverse, 1.0f, 2.0f, 0.5f},
        {AudioRolloff::Inverse, 1.0f, 4.0f, 0.25f},  {AudioRolloff::Inverse, 1.0f, 100.0f, 0.02f}, // held from max on
        {AudioRolloff::Inverse, 0.5f, 4.0f, 0.625f}, {AudioRolloff::Inverse, 0.0f, 40.0f, 1.0f},
        {AudioRolloff::Linear, 1.0f, 1.0f, 1.0f},    {AudioRolloff::Linear, 1.0f, 25.5f, 0.5f},
        {AudioRolloff::Linear, 1.0f, 50.0f, 0.0f},   {AudioRolloff::Linear, 1.0f, 80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at " << c.distance);
        AudioSource& speaker = source(tone(kAmplitude), true, {0.0f, 0.0f, c.distance}); // straight ahead
        speaker.setSpatialBlend(c.blend);
        speaker.setMinDistance(1.0f);
        speaker.setMaxDistance(50.0f);
        speaker.setRolloff(c.rolloff);
        std::vector<float> out = mixer().mix(4410);
        EXPECT_NEAR(peak(out, 0) / kAmplitude, c.level, 1e-3f);
        EXPECT_NEAR(peak(out, 1) / kAmplitude, c.level, 1e-3f);
        // Earlier speakers loop on in the same scene, so each is switched off before the next case
        // is measured.
        speaker.gameObject().setActive(false);
    }
}

TEST_F(AudioMixerTest, ASourceOnTheListenersRightIsLouderOnTheRight) {
    GameObject& camera = createObject("camera");
    camera.addComponent<AudioListener>();
    camera.transform().setEulerAngles({0.0f, 90.0f, 0.0f}); // now facing +X: its right is -Z
    AudioSource& speaker = source(tone(kAmplitude), true, {0.0f, 0.0f, -2.0f});
    speaker.setSpatialBlend(1.0f);
    std::vector<float> out = mixer().mix(4410);
    EXPECT_GT(peak(out, 1), 2.0f * peak(out, 0));
}

TEST_F(AudioMixerTest, WithoutAListenerSpatialSourcesAreHeardFlat) {
    AudioSource& speaker = source(tone(kAmplitude), true, {0.0f, 0.0f, 30.0f});
    speaker.setSpatialBlend(1.0f);
    EXPECT_NEAR(peak(mixer().mix(4410)) / kAmplitude, 1.0f, 1e-3f);
}
