#pragma once
// A volume for trying out a scene: it names in the log every bike that rides into it.
#include "engine/core/Component.h"

class TestScript : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
