#pragma once
// Developer aid: the S key saves a numbered screen capture (screen0.png, screen1.png, ...).
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class TakeScreen : public engine::Component {
public:
    std::string screenName = "screen";
    std::int32_t screenIndex = 0;

    void update() override;
};
