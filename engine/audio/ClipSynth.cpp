#include "engine/audio/ClipSynth.h"

#include "engine/audio/SynthKit.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
using Signal = SynthKit::Signal;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = SynthKit::kRate;

float secondsAt(std::size_t frame) { return static_cast<float>(frame) / kRate; }
// A sine making `rate` turns per unit of t, starting `offset` turns in.
float wave(double rate, double t, double offset = 0.0) { return SynthKit::sine(rate * t + offset); }

// One layer of the engine sound: a loop of whole engine cycles (two crank turns, two firings of
// the twin). Each firing rings the exhaust and puffs combustion noise.
struct EngineLayer {
    float cycleHz;
    std::size_t cycles;
    float ringHz;
    float ringDecay;  // seconds
    float brightness; // level of a second, higher ring
    float roughness;  // level of the combustion noise
    std::uint32_t seed;
};

Signal engineLoop(const EngineLayer& layer) {
    const auto period = static_cast<std::size_t>(std::lround(kRate / layer.cycleHz));
    const float periodSeconds = secondsAt(period);
    // A 45-degree twin fires 315 degrees of the cycle's 720 apart, the second a little weaker. The
    // first firing comes a little after the loop point, which then falls in a quiet tail.
    constexpr float kFirst = 0.1f;
    constexpr std::array<std::array<float, 2>, 2> firings{{{kFirst, 1.0f}, {kFirst + 315.0f / 720.0f, 0.85f}}};

    const Signal ring = SynthKit::ping(layer.ringHz, layer.ringDecay, periodSeconds);
    const Signal thump = SynthKit::ping(layer.ringHz * 0.5f, layer.ringDecay * 1.6f, periodSeconds);
    const Signal bright = SynthKit::ping(layer.ringHz * 2.7f, layer.ringDecay * 0.5f, periodSeconds);
    Signal puff(period);
    for (std::size_t i = 0; i < period; ++i) {
        float t = secondsAt(i);
        puff[i] = (1.0f - std::exp(-t / 0.0005f)) * std::exp(-t / layer.ringDecay); // half-millisecond attack
    }

    Signal cycle(period, 0.0f);
    Signal noiseEnvelope(period, 0.0f);
    for (const auto& [at, strength] : firings) {
        auto offset = static_cast<std::size_t>(at * static_cast<float>(period));
        SynthKit::addWrapped(cycle, offset, ring, strength);
        SynthKit::addWrapped(cycle, offset, thump, 0.7f * strength);
        SynthKit::addWrapped(cycle, offset, bright, layer.brightness * strength);
        SynthKit::addWrapped(noiseEnvelope, offset, puff, strength);
    }

    const std::size_t length = period * layer.cycles;
    Signal noise = SynthKit::noise(length, layer.seed);
    SynthKit::filterLoop(noise, Biquad::bandPass(kRate, layer.ringHz * 3.0f, 0.8f));
    Signal loop(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Slow swells at whole multiples of the loop rate keep the cycles from sounding cloned.
        float t = static_cast<float>(i) / static_cast<float>(length);
        float swell = 1.0f + 0.08f * wave(2, t) + 0.05f * wave(5, t, 0.2);
        std::size_t inCycle = i % period;
        loop[i] = swell * (cycle[inCycle] + layer.roughness * noiseEnvelope[inCycle] * noise[i]);
    }
    SynthKit::removeOffset(loop);
    SynthKit::normalize(loop, 0.5f);
    return loop;
}

// A one-second loop of noise through the given bands (filter, level).
Signal noiseLoop(std::uint32_t seed, std::initializer_list<std::pair<Biquad, float>> bands) {
    const Signal source = SynthKit::noise(SynthKit::frames(1.0f), seed);
    Signal loop(source.size(), 0.0f);
    for (const auto& [filter, level] : bands) {
        Signal band = source;
        SynthKit::filterLoop(band, filter);
        for (std::size_t i = 0; i < loop.size(); ++i) loop[i] += level * band[i];
    }
    SynthKit::removeOffset(loop);
    return loop;
}

// Replaces each sample x of a one-second loop with shape(t, x), t in seconds: shapes made of
// whole-hertz waves repeat with the loop.
template <class Shape> void shapeLoop(Signal& loop, Shape&& shape) {
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = shape(static_cast<double>(i) / kRate, loop[i]);
}

// Short noise burst dying away over `decay` seconds.
Signal burst(float decay, float length, std::uint32_t seed) {
    Signal out = SynthKit::noise(SynthKit::frames(length), seed);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= std::exp(-secondsAt(i) / decay);
    return out;
}

// A falling sine: the body of an impact.
Signal thud(float fromHz, float toHz, float decay, float length) {
    Signal out(SynthKit::frames(length));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = secondsAt(i);
        float hz = toHz + (fromHz - toHz) * std::exp(-t / 0.05f);
        out[i] = std::exp(-t / decay) * SynthKit::sine(phase);
        phase += hz / kRate;
    }
    return out;
}

} // namespace

ClipSynth::Samples ClipSynth::engineIdle() { return engineLoop({10.0f, 10, 95.0f, 0.018f, 0.15f, 1.0f, 11}); }
ClipSynth::Samples ClipSynth::engineLow() { return engineLoop({20.0f, 20, 120.0f, 0.012f, 0.3f, 1.5f, 12}); }
ClipSynth::Samples ClipSynth::engineHigh() { return engineLoop({35.0f, 35, 170.0f, 0.008f, 0.6f, 2.5f, 13}); }

ClipSynth::Samples ClipSynth::nitro() {
    Signal loop =
        noiseLoop(21, {{Biquad::highPass(kRate, 1800.0f), 1.0f}, {Biquad::bandPass(kRate, 6000.0f, 0.7f), 0.8f}});
    // Flutter and a faint turbo whistle, both at whole hertz.
    shapeLoop(loop, [](double t, float x) { return x * (1.0f + 0.15f * wave(9, t)) + 0.08f * wave(3200, t); });
    SynthKit::normalize(loop, 0.5f);
    return loop;
}

ClipSynth::Samples ClipSynth::skid() {
    // The squeal wobbles around 820 Hz; its phase, 820 t + a sine of whole hertz, ends each second
    // on a whole cycle.
    constexpr float kHz = 820.0f, kWobbleHz = 5.0f, kWobbleDepthHz = 25.0f;
    Signal loop = noiseLoop(31, {{Biquad::bandPass(kRate, 2500.0f, 1.2f), 0.35f}});
    shapeLoop(loop, [&](double t, float x) {
        double phase = kHz * t + kWobbleDepthHz / (kTwoPi * kWobbleHz) * wave(kWobbleHz, t);
        float squeal = SynthKit::sine(phase) + 0.35f * SynthKit::sine(2.0 * phase) + 0.2f * SynthKit::sine(3.0 * phase);
        float chatter = 0.75f + 0.25f * wave(13, t) * wave(3, t);
        return chatter * squeal + x;
    });
    SynthKit::normalize(loop, 0.45f);
    return loop;
}

ClipSynth::Samples ClipSynth::rollingStreet() {
    // Smooth tarmac: a low rumble and a little tyre hum.
    Signal loop =
        noiseLoop(41, {{Biquad::lowPass(kRate, 220.0f, 0.9f), 1.0f}, {Biquad::bandPass(kRate, 900.0f, 1.5f), 0.25f}});
    shapeLoop(loop, [](double t, float x) { return x * (1.0f + 0.2f * wave(2, t)); });
    SynthKit::normalize(loop, 0.4f);
    return loop;
}

ClipSynth::Samples ClipSynth::rollingDirt() {
    // Loose ground: a rougher rumble with gravel crackling under the tyre.
    Signal loop = noiseLoop(51, {{Biquad::lowPass(kRate, 500.0f, 0.9f), 1.0f}});
    std::uint32_t state = 52;
    for (int crackle = 0; crackle < 90; ++crackle) {
        auto at = static_cast<std::size_t>(SynthKit::random(state) * static_cast<float>(loop.size()));
        float hz = 1500.0f + 3000.0f * SynthKit::random(state);
        float decay = 0.002f + 0.003f * SynthKit::random(state);
        float gain = 0.2f + 0.8f * SynthKit::random(state);
        SynthKit::addWrapped(loop, at, SynthKit::ping(hz, decay, 0.03f), gain);
    }
    SynthKit::normalize(loop, 0.45f);
    return loop;
}

ClipSynth::Samples ClipSynth::gearClick() {
    // Two metallic clicks: the lever, then the gear dropping into place.
    Signal click(SynthKit::frames(0.12f), 0.0f);
    SynthKit::addWrapped(click, 0, SynthKit::ping(2300.0f, 0.003f, 0.05f), 0.6f);
    SynthKit::addWrapped(click, 0, SynthKit::ping(1200.0f, 0.006f, 0.05f), 0.5f);
    SynthKit::addWrapped(click, 0, SynthKit::ping(320.0f, 0.02f, 0.08f), 0.8f);
    SynthKit::addWrapped(click, 0, burst(0.002f, 0.02f, 61), 0.5f);
    std::size_t second = SynthKit::frames(0.03f);
    SynthKit::addWrapped(click, second, SynthKit::ping(1700.0f, 0.004f, 0.05f), 0.3f);
    SynthKit::addWrapped(click, second, SynthKit::ping(280.0f, 0.015f, 0.08f), 0.4f);
    SynthKit::fadeOut(click, 0.01f);
    SynthKit::normalize(click, 0.7f);
    return click;
}

ClipSynth::Samples ClipSynth::crash() {
    constexpr float kLength = 1.6f;
    Signal crash(SynthKit::frames(kLength), 0.0f);
    // The hit: a falling thud, a broadband smash and the ring of bent metal.
    Signal smash = burst(0.18f, 1.0f, 71);
    SynthKit::filter(smash, Biquad::lowPass(kRate, 2500.0f));
    SynthKit::addWrapped(crash, 0, thud(90.0f, 40.0f, 0.12f, 0.6f), 1.0f);
    SynthKit::addWrapped(crash, 0, smash, 0.9f);
    constexpr std::array<std::array<float, 3>, 5> metal{{{430.0f, 0.35f, 0.3f},
                                                         {1130.0f, 0.25f, 0.25f},
                                                         {1870.0f, 0.2f, 0.2f},
                                                         {2950.0f, 0.15f, 0.15f},
                                                         {4100.0f, 0.1f, 0.1f}}};
    for (const auto& [hz, decay, gain] : metal) SynthKit::addWrapped(crash, 0, SynthKit::ping(hz, decay, 1.2f), gain);
    // A bounce, then the bike scraping along.
    std::size_t bounce = SynthKit::frames(0.28f);
    SynthKit::addWrapped(crash, bounce, thud(70.0f, 35.0f, 0.08f, 0.4f), 0.5f);
    SynthKit::addWrapped(crash, bounce, burst(0.1f, 0.5f, 72), 0.5f);
    constexpr float kScrapeLength = 0.9f;
    Signal scrape = SynthKit::noise(SynthKit::frames(kScrapeLength), 73);
    SynthKit::filter(scrape, Biquad::bandPass(kRate, 2200.0f, 2.0f));
    for (std::size_t i = 0; i < scrape.size(); ++i) {
        float t = secondsAt(i);
        scrape[i] *= std::sin(std::numbers::pi_v<float> * t / kScrapeLength) * (0.7f + 0.3f * wave(23, t));
    }
    SynthKit::addWrapped(crash, SynthKit::frames(0.35f), scrape, 0.6f);
    SynthKit::fadeOut(crash, 0.1f);
    SynthKit::normalize(crash, 0.9f);
    return crash;
}

ClipSynth::Samples ClipSynth::siren() {
    // Half a second on each tone; both tones run a whole number of cycles per half second, so the
    // phase carried across the switches comes back to zero at the end of the loop.
    constexpr float kHighHz = 960.0f, kLowHz = 770.0f;
    Signal loop(SynthKit::frames(1.0f));
    const std::size_t half = loop.size() / 2;
    double phase = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        loop[i] = SynthKit::sine(phase) + 0.3f * SynthKit::sine(3.0 * phase) + 0.15f * SynthKit::sine(5.0 * phase);
        phase += (i < half ? kHighHz : kLowHz) / kRate;
    }
    SynthKit::normalize(loop, 0.5f);
    return loop;
}

} // namespace engine
