#pragma once
// A light: the sun (directional, shining along the object's forward axis), a point light, or a
// spot light (head lights) shining along forward in a cone. The brightest directional light is
// the sun that casts the shadows.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;     // metres; point and spot light fade to nothing there
    float spotAngle = 30.0f; // degrees, the whole cone

    ~Light() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
