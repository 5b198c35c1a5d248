/*
 * Runs the engine's audio output against SDL drivers chosen through environment variables, so no
 * sound card is needed. The disk driver writes the mix to a raw file that is read back and
 * measured, the dummy driver discards it, and an unknown driver name makes opening fail. The
 * variables must be set before the device is opened, and scoped guards put them back afterwards.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioDevice.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace engine;

namespace {
// Sets an environment variable for the life of the guard.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, which differs from having
        // been set to an empty value.
        if (previous_) ::setenv(name_, previous_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

std::vector<float> readFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Integer division drops a trailing part of a float, and a file that cannot be opened gives an
    // empty list.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The steady level of the sound the file ends on: the peak of its last 1000 frames before the
// silence that the driver writes once the queue runs dry.
float endingLevel(const std::vector<float>& stereo) {
    auto last = std::find_if(stereo.rbegin(), stereo.rend(), [](float x) { return std::abs(x) > 1e-6f; });
    if (last == stereo.rend()) return 0.0f;
    // The base of a reverse iterator lies one past the element it refers to, so the range ends
    // just after the last audible sample. 2000 values are 1000 stereo frames, fewer if the file is
    // shorter.
    auto end = last.base();
    auto begin = end - std::min<std::ptrdiff_t>(2000, end - stereo.begin());
    float loudest = 0.0f;
    for (auto it = begin; it != end; ++it) loudest = std::max(loudest, std::abs(*it));
    return loudest;
}
} // namespace

class AudioDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "motoroam-audio-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the pattern has to be a
        // modifiable string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(AudioDeviceTest, TheDiskDriverRecordsTheMixAtTheVolumeSet) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    AudioSource& speaker = source(tone(0.5f));
    std::vector<float> levels;
    for (float decibels : {0.0f, -6.0f, -80.0f}) {
        SCOPED_TRACE(decibels);
        std::filesystem::path file = folder / ("out" + std::to_string(levels.size()) + ".raw");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        mixer().setFloat("volume", decibels);
        mixer().mix(1024); // past the glide to the new level
        ASSERT_TRUE(AudioDevice::open());
        EXPECT_TRUE(AudioDevice::isOpen());
        for (int frame = 0; frame < 10; ++frame) engine.frame(1.0f / 60.0f);
        EXPECT_GT(AudioDevice::queuedFrames(), 0u);
        // Closing before the queue has drained could cut the recording short. The wait is capped
        // at 2000 sleeps so that a stuck driver fails the test and does not hang it.
        for (int wait = 0; wait < 2000 && AudioDevice::queuedFrames() > 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AudioDevice::close();
        EXPECT_FALSE(AudioDevice::isOpen());

        std::vector<float> recorded = readFloats(file);
        ASSERT_GT(recorded.size(), 2000u);
        levels.push_back(endingLevel(recorded));
    }
    EXPECT_NEAR(levels[0], 0.5f, 1e-3f);
    // -6 dB is a factor of 10^(-6/20) = 0.501.
    EXPECT_NEAR(levels[1] / levels[0], 0.501f, 1e-3f);
    EXPECT_EQ(levels[2], 0.0f);
    EXPECT_TRUE(speaker.isPlaying());
}

TEST_F(AudioDeviceTest, TheDummyDriverTakesTheMixAndClosesCleanly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    source(tone(0.5f));
    ASSERT_TRUE(AudioDevice::open());
    engine.frame(1.0f / 60.0f);
    EXPECT_GT(AudioDevice::queuedFrames(), 0u);
    AudioDevice::close();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(AudioDevice::queuedFrames(), 0u);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsOnSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioSource& speaker = source(tone(0.5f));
    EXPECT_FALSE(AudioDevice::open());
    EXPECT_FALSE(AudioDevice::isOpen());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Audio: no sound device"), std::string::npos);
    engine.frame(0.1f);
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-3f);
    engine.frame(1.0f); // the loop wraps unheard as it would be heard
    // 0.1 s + 1.0 s = 1.1 s, which in a looping clip of 1 s is 0.1 s again.
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-3f);
    EXPECT_TRUE(speaker.isPlaying());
}
