#pragma once
// Building blocks shared by the clip and music synthesizers. A loop is a buffer whose end runs
// straight into its start: sounds added to it wrap around and filters run around it, so the
// result repeats with no seam.
#include "engine/audio/Biquad.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

class SynthKit {
public:
    using Signal = std::vector<float>;
    static constexpr float kRate = 44100.0f;

    static std::size_t frames(float seconds);
    // Deterministic: the same state gives the same numbers on every run. 0..1.
    static float random(std::uint32_t& state);
    static Signal noise(std::size_t frames, std::uint32_t seed); // white, -1..1

    static void filter(Signal& signal, Biquad filter);
    // A first lap settles the filter on the loop's own end; the second lap is kept.
    static void filterLoop(Signal& loop, Biquad filter);

    // sin of a phase counted in cycles; wrapped first, so long-running phases stay exact.
    static float sine(double cycles);
    // e^(-t / decay) * sin(2 pi hz t), `length` seconds long: a struck, ringing partial.
    static Signal ping(float hz, float decay, float length);
    // Adds `sound` from frame `at` on, wrapping past the end of `into`.
    static void addWrapped(Signal& into, std::size_t at, const Signal& sound, float gain = 1.0f);

    // One period of a tone from the amplitudes of its harmonics (1st, 2nd...), read by phase.
    static Signal harmonicTable(std::initializer_list<float> amplitudes);
    static float tableRead(const Signal& table, double phase); // phase in cycles, any value

    static void removeOffset(Signal& signal); // no DC: it wastes headroom and thumps at start and stop
    static void normalize(Signal& signal, float peak);
    static void fadeOut(Signal& signal, float seconds);
};

} // namespace engine
