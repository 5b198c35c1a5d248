#pragma once
// The riding music: four bars at 120 beats a minute (A minor, F, C, G) of soft pad chords, a
// plucked bass line, an arpeggio and a simple beat. Rendered into a loop so the last bar's tails
// ring on into the first, the same on every run.
#include <vector>

namespace engine {

class MusicSynth {
public:
    static std::vector<float> loop(); // mono, SynthKit::kRate
};

} // namespace engine
