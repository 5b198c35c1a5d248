#pragma once
// A running engine for the audio tests, with its log kept, and the small tools they share: test
// tones, sources on fresh objects, and level readings of mixed stereo.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        previousSink_ =
            engine::Log::setSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        engine::Log::setQuiet(true);
    }
    ~AudioFixture() override {
        engine::Log::setQuiet(false);
        engine::Log::setSink(std::move(previousSink_));
    }

    // A sine that fits its clip a whole number of times, so it loops cleanly.
    static engine::AudioClipPtr tone(float amplitude, float hz = 441.0f, float seconds = 1.0f) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 44100.0f);
        return std::make_shared<const engine::AudioClip>("tone", std::move(samples));
    }

    engine::AudioSource& source(engine::AudioClipPtr clip, bool loop = true, glm::vec3 position = {}) {
        engine::GameObject& object = engine::createObject("speaker");
        object.transform().setPosition(position);
        auto& speaker = object.addComponent<engine::AudioSource>();
        speaker.setLoop(loop);
        speaker.setClip(std::move(clip));
        speaker.play();
        return speaker;
    }

    static engine::AudioMixer& mixer() { return engine::AudioMixer::main(); }

    // The loudest sample of one channel (0 left, 1 right) of interleaved stereo.
    static float peak(const std::vector<float>& stereo, int channel = 0) {
        float loudest = 0.0f;
        for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
            loudest = std::max(loudest, std::abs(stereo[i]));
        return loudest;
    }

    std::vector<std::string> logLines; // outlives the engine, which may still log as it goes
    engine::Engine engine;

private:
    engine::Log::Sink previousSink_;
};
