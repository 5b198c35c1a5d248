#pragma once
// A floating label in the world (challenge markers, prices), centred on its object. It turns to
// face the camera, or keeps its object's rotation and is read from the side its forward axis
// points to, so a label turned towards the rider reads the right way round.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class WorldText : public Component {
public:
    std::string text; // UTF-8; '\n' breaks lines
    Color color = Color::white();
    float size = 1.0f; // font size, metres
    bool faceCamera = true;
    bool bold = false;

    ~WorldText() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
