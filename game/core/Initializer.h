#pragma once
// Connects the social-platform SDK when its scene is created, and holds the game still while the
// SDK's own screens cover it.
#include "engine/core/Component.h"

class Initializer : public engine::Component {
public:
    void awake() override;

private:
    static void ReportActivation();
};
