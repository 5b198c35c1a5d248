#pragma once
// The game's sound effects, made in code: three engine layers, nitro hiss, tyre skid, rolling on
// street and on loose ground, gear click, crash and a two-tone siren. Every loop holds a whole
// number of periods of everything in it, so it repeats without a seam, and the engine layers are
// built from harmonics of the engine cycle, so they stay in tune at any playback rate.
#include <vector>

namespace engine {

class ClipSynth {
public:
    using Samples = std::vector<float>; // mono, SynthKit::kRate

    static Samples engineIdle();
    static Samples engineLow();
    static Samples engineHigh();
    static Samples nitro();
    static Samples skid();
    static Samples rollingStreet();
    static Samples rollingDirt();
    static Samples gearClick();
    static Samples crash();
    static Samples siren();
};

} // namespace engine
