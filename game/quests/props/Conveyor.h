#pragma once
// A turntable surface: the platform keeps its heading, yet what rests on it is carried round its
// up axis. Each step the body is turned on at once and then moved back, so the physics world
// gives it the spin without it ever turning.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

class Conveyor : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> rigidbody;
    float angle = 0.2f; // degrees a second

    void start() override;
    void fixedUpdate() override;
};
