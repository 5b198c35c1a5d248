#pragma once
// The price of a help bought during a run (the drift multiplier, extra seconds): one gold, taken
// from the saves only when there is gold to take.
class InRunHelp {
public:
    // True when the gold was there and is now spent; false, and nothing changed, with none left.
    static bool Pay();
};
