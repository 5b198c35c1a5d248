#pragma once
// A labelled, rounded menu button on a canvas, named after the operation it calls.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

class MenuButton {
public:
    static engine::Button& make(engine::GameObject& parent, const std::string& name, const std::string& label,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick);
};
