/*
 * Generates, filters and mixes sample buffers for the synthesizers. Nothing is remembered between
 * calls: phases, seeds and buffers belong to the caller, and filters are passed by value, so each
 * call works on its own copy of their state. Tones come from a table read by phase, and finished
 * sounds are laid into a loop with addWrapped.
 */
#include "engine/audio/SynthKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr std::size_t kTableSize = 2048;
} // namespace

// Rounds to the nearest frame: 0.08 s is 3528. `seconds` must not be negative, as the cast would
// make a huge count of it.
std::size_t SynthKit::frames(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

float SynthKit::random(std::uint32_t& state) {
    // xorshift32: tiny and the same everywhere, unlike the standard distributions.
    if (state == 0) state = 0x9E3779B9u;
    // Zero would stay zero through all three shifts, hence the replacement above.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

SynthKit::Signal SynthKit::noise(std::size_t count, std::uint32_t seed) {
    Signal out(count);
    for (float& x : out) x = 2.0f * random(seed) - 1.0f;
    return out;
}

void SynthKit::filter(Signal& signal, Biquad f) {
    for (float& x : signal) x = f.process(x);
}

void SynthKit::filterLoop(Signal& loop, Biquad f) {
    // Only the state of the local `f` changes here; the samples are read as copies and stay as
    // they were for the second lap.
    for (float x : loop) f.process(x);
    filter(loop, f);
}

float SynthKit::sine(double cycles) { return std::sin(kTwoPi * static_cast<float>(cycles - std::floor(cycles))); }

SynthKit::Signal SynthKit::ping(float hz, float decay, float length) {
    Signal out(frames(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = std::exp(-t / decay) * std::sin(kTwoPi * hz * t);
    }
    return out;
}

void SynthKit::addWrapped(Signal& into, std::size_t at, const Signal& sound, float gain) {
    if (into.empty()) return;
    // The wrap is taken per frame, so `at` may lie past the end and a sound longer than the loop
    // laps over itself.
    for (std::size_t i = 0; i < sound.size(); ++i) into[(at + i) % into.size()] += gain * sound[i];
}

SynthKit::Signal SynthKit::harmonicTable(std::initializer_list<float> amplitudes) {
    Signal table(kTableSize, 0.0f);
    for (std::size_t i = 0; i < kTableSize; ++i) {
        float phase = kTwoPi * static_cast<float>(i) / static_cast<float>(kTableSize);
        float harmonic = 1.0f;
        for (float amplitude : amplitudes) {
            table[i] += amplitude * std::sin(harmonic * phase);
            // Counts on for a zero amplitude too, so {1, 0, 0.15} gives the 1st and 3rd harmonics.
            harmonic += 1.0f;
        }
    }
    return table;
}

float SynthKit::tableRead(const Signal& table, double phase) {
    double position = (phase - std::floor(phase)) * static_cast<double>(table.size());
    // A tiny negative phase can round up to a full cycle, which gives position 2048; the remainder
    // brings it back to 0.
    auto index = static_cast<std::size_t>(position) % table.size();
    float frac = static_cast<float>(position - std::floor(position));
    float a = table[index];
    float b = table[(index + 1) % table.size()];
    return a + (b - a) * frac;
}

void SynthKit::removeOffset(Signal& signal) {
    if (signal.empty()) return;
    double sum = 0.0;
    for (float x : signal) sum += x;
    auto mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& x : signal) x -= mean;
}

void SynthKit::normalize(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (float x : signal) loudest = std::max(loudest, std::abs(x));
    // Silence stays as it is instead of being divided by zero.
    if (loudest <= 0.0f) return;
    for (float& x : signal) x *= peak / loudest;
}

void SynthKit::fadeOut(Signal& signal, float seconds) {
    // The fade is cut to the signal's length. Counted from the back, a length of 4 scales the last
    // frames by 0.75, 0.5, 0.25 and 0.
    std::size_t length = std::min(frames(seconds), signal.size());
    for (std::size_t i = 0; i < length; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

} // namespace engine
