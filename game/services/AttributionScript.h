#pragma once
// Tells the attribution SDK that the application runs: before its first frame and each time the
// application comes back to the foreground. It lives from the launch scene on, across loads.
#include "engine/core/Component.h"

class AttributionScript : public engine::Component {
public:
    void awake() override; // kept across scene loads
    void start() override;
    void onApplicationPause(bool paused) override;

    static void AttributionConnect();
};
