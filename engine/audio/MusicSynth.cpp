/*
 * Mixes every instrument into one buffer of 16 beats, 8 seconds long. The tuned parts build a
 * harmonic table and play it through note(), while the drums render each hit once and place copies
 * of it. Everything reaches the buffer through SynthKit::addWrapped, so a tail that runs past the
 * end sounds at the start. The parts only add, so none depends on another, but the buffer needs
 * its full length before the first and is normalized after the last.
 */
#include "engine/audio/MusicSynth.h"

#include "engine/audio/SynthKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
using Signal = SynthKit::Signal;
constexpr float kRate = SynthKit::kRate;
constexpr float kBeat = 0.5f; // seconds
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;

struct Chord {
    int root;                   // MIDI note of the bass
    std::array<int, 3> voicing; // the pad, kept close for smooth changes
};
constexpr std::array<Chord, kBars> kProgression{{
    {45, {57, 60, 64}}, // A minor
    {41, {57, 60, 65}}, // F
    {36, {55, 60, 64}}, // C
    {43, {55, 59, 62}}, // G
}};

// Note 69 is 440 Hz and 12 steps double it: 57 gives 440 * 2^-1 = 220 Hz.
float hz(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }
// Frame of a beat counted from the start of the loop: beat 1 lies at 0.5 s, frame 22050. Each
// position is rounded on its own, so rounding errors do not add up along the loop.
std::size_t at(float beats) { return SynthKit::frames(beats * kBeat); }

struct Envelope {
    float attack;  // seconds to full level
    float decay;   // time constant of the fall after the attack; 0 holds the level
    float release; // fade after the note's length
};

// Plays a tone from `table` into the loop, wrapping past its end.
void note(Signal& loop, const Signal& table, std::size_t start, float length, float frequency, float gain,
          const Envelope& envelope) {
    // The release comes on top of the length: a pad of 2 s with 0.4 s of release overlaps the next
    // chord, and in the last bar the first one.
    Signal sound(SynthKit::frames(length + envelope.release));
    double phase = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float level = std::min(1.0f, t / envelope.attack);
        // The fall is timed from the end of the attack, so it begins at exactly 1 and joins the
        // ramp without a jump.
        if (envelope.decay > 0.0f && t > envelope.attack) level *= std::exp(-(t - envelope.attack) / envelope.decay);
        // Multiplied in, so the fade starts from whatever level the decay has reached.
        if (t > length) level *= 1.0f - (t - length) / envelope.release;
        sound[i] = level * SynthKit::tableRead(table, phase);
        phase += frequency / kRate;
    }
    SynthKit::addWrapped(loop, start, sound, gain);
}

Signal kick() {
    Signal out(SynthKit::frames(0.4f));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = std::exp(-t / 0.15f) * SynthKit::sine(phase);
        // The pitch drops from 140 Hz towards 45 Hz. Summing the phase frame by frame keeps the
        // wave continuous while its frequency changes.
        phase += (45.0f + 95.0f * std::exp(-t / 0.03f)) / kRate;
    }
    return out;
}

Signal noiseHit(Biquad filter, float decay, float length, std::uint32_t seed) {
    Signal out = SynthKit::noise(SynthKit::frames(length), seed);
    SynthKit::filter(out, filter);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= std::exp(-static_cast<float>(i) / kRate / decay);
    return out;
}

void pads(Signal& loop) {
    const Signal table = SynthKit::harmonicTable({1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f});
    const Envelope swell{0.3f, 0.0f, 0.4f};
    const float barSeconds = kBeat * kBeatsPerBar;
    for (int bar = 0; bar < kBars; ++bar)
        for (int pitch : kProgression[bar].voicing)
            for (float detune : {0.998f, 1.002f}) // two voices a few cents apart beat gently
                note(loop, table, at(static_cast<float>(bar * kBeatsPerBar)), barSeconds, hz(pitch) * detune, 0.06f,
                     swell);
}

void bass(Signal& loop) {
    const Signal table = SynthKit::harmonicTable({1.0f, 0.6f, 0.3f, 0.15f});
    const Envelope pluck{0.005f, 0.18f, 0.05f};
    // Eighth notes of the bar that sound, and how far above the root: 0, the octave or the fifth.
    constexpr std::array<std::array<int, 2>, 6> pattern{{{0, 0}, {2, 0}, {3, 12}, {4, 0}, {6, 7}, {7, 12}}};
    for (int bar = 0; bar < kBars; ++bar)
        for (const auto& [eighth, interval] : pattern) {
            // An eighth is half a beat: bar 1, eighth 3 is beat 4 + 1.5 = 5.5, or 2.75 s.
            float beat = static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(eighth);
            // 0.2 s and the 0.05 s release fill one eighth note, 0.25 s, so a note has faded out
            // when the next eighth begins.
            note(loop, table, at(beat), 0.2f, hz(kProgression[bar].root + interval), 0.28f, pluck);
        }
}

void arpeggio(Signal& loop) {
    const Signal table = SynthKit::harmonicTable({1.0f, 0.0f, 0.15f, 0.0f, 0.05f});
    const Envelope bell{0.004f, 0.2f, 0.03f};
    constexpr std::array<int, 8> order{0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar)
        for (std::size_t eighth = 0; eighth < order.size(); ++eighth) {
            float beat = static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(eighth);
            // `order` holds indices into the voicing, played an octave up: A minor runs 69, 72,
            // 76, 72.
            int pitch = kProgression[bar].voicing[order[eighth]] + 12;
            note(loop, table, at(beat), 0.22f, hz(pitch), 0.09f, bell);
        }
}

void beat(Signal& loop) {
    const Signal kickDrum = kick();
    Signal snare = noiseHit(Biquad::bandPass(kRate, 1800.0f, 0.8f), 0.09f, 0.3f, 81);
    // The ping is as long as the noise, 0.3 s, so nothing of it wraps back onto the snare's
    // attack.
    SynthKit::addWrapped(snare, 0, SynthKit::ping(185.0f, 0.05f, 0.3f), 0.4f);
    const Signal hat = noiseHit(Biquad::highPass(kRate, 7000.0f), 0.02f, 0.08f, 82);
    for (int beatIndex = 0; beatIndex < kBars * kBeatsPerBar; ++beatIndex) {
        auto b = static_cast<float>(beatIndex);
        // Kick on even beats, snare on odd ones; with an even number of beats per bar, every bar
        // starts on the kick.
        SynthKit::addWrapped(loop, at(b), beatIndex % 2 == 0 ? kickDrum : snare, beatIndex % 2 == 0 ? 0.5f : 0.3f);
        SynthKit::addWrapped(loop, at(b), hat, 0.08f);
        SynthKit::addWrapped(loop, at(b + 0.5f), hat, 0.12f);
    }
}

} // namespace

std::vector<float> MusicSynth::loop() {
    Signal loop(at(static_cast<float>(kBars * kBeatsPerBar)), 0.0f);
    pads(loop);
    bass(loop);
    arpeggio(loop);
    beat(loop);
    // One factor scales the finished mix, so the gains above set only the balance between parts.
    SynthKit::normalize(loop, 0.7f);
    return loop;
}

} // namespace engine
