#pragma once
// How a surface looks: its main colour, which paint changes at run time for every renderer that
// shares the material, and the light it gives off itself (lamps, lit brake lights).
#include "engine/core/Color.h"

namespace engine {

struct Material {
    Color color = Color::white();    // multiplies the mesh's vertex colours; alpha below 1 is see-through
    Color emission = Color::black(); // added after lighting, untouched by shadow

    bool seeThrough() const { return color.a < 1.0f; }
};

} // namespace engine
