#pragma once
// One run of the game: opens the preference store, starts the engine on the first scene, runs the
// frame loop (headless for now, fed by scripted input) and writes the report.
#include "app/Options.h"

class Game {
public:
    // Returns the process exit status: 0, or 2 for input that cannot be used.
    static int run(const Options& options);
};
