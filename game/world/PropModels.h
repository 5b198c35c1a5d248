#pragma once
// The low-poly models the world is furnished with: cars, street furniture, trees, rocks and
// aeroplanes. Each stands on its origin and faces +Z.
#include "game/world/Prop.h"

#include <cstdint>

class PropModels {
public:
    static Prop car();
    static Prop streetLamp();             // the arm reaches out along +Z
    static Prop trafficLight(bool green); // the lamps face +Z
    static Prop tree();                   // paint is the foliage
    static Prop pine();
    static Prop rock(std::uint32_t seed); // about 1 m across; scale it
    static Prop airliner();               // paint is the airline's tail and stripe
    static Prop container();              // 12.2 x 2.6 x 2.6 m, long along Z; paint is its colour

    // A cone standing on its base, flat shaded.
    static std::shared_ptr<const engine::Mesh> cone(float radius, float height, int segments,
                                                    const engine::Color& color);
    // The same triangles with one normal per face (the crisp low-poly look), each corner moved by
    // up to `jitter` of its distance from the origin, the same for corners that meet.
    static std::shared_ptr<const engine::Mesh> faceted(const engine::Mesh& mesh, float jitter = 0.0f,
                                                       std::uint32_t seed = 0);
};
