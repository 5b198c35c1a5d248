#pragma once
// The riding HUD's read-outs that the bike camera keeps up to date.
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

struct BikeUIClass {
    engine::Handle<engine::Image> barShiftGUI; // boost reserve
    engine::Handle<engine::Text> speedText;
    engine::Handle<engine::Text> GearText;
    engine::Handle<engine::Slider> speedSlider; // rev bar, -50 at standstill to 225 at the limiter
};
