#pragma once
// A prop that spins steadily about one of its own axes.
#include "engine/core/Component.h"

#include <cstdint>

class RotateObjects : public engine::Component {
public:
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    Axis rotateAroundAxis = Axis::Y;
    float angle = 0.0f; // degrees each physics step

    void fixedUpdate() override;
};
