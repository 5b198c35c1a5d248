#pragma once
// The procedural look of a bike, by style: frame, tank, seat, fenders, exhaust, lights, the fork
// and handlebar that steer, and the wheels with spoked or cast rims. Painted parts are white in
// the mesh so their material's colour (the paint) shows as it is.
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

struct BikeModelParts {
    std::shared_ptr<const engine::Mesh> paintedBody; // takes the body paint
    std::shared_ptr<const engine::Mesh> bareBody;    // engine, seat, chrome
    std::shared_ptr<const engine::Mesh> handlebar;   // fork and bars, around the steering axis
    std::shared_ptr<const engine::Mesh> tyre;
    std::shared_ptr<const engine::Mesh> paintedRim; // takes the rim paint
    float seatHeight = 0.0f;                        // where the rider sits, in the bike's frame
    float headHeight = 0.0f;                        // the steering head, where the handlebar turns
};

class BikeModel {
public:
    // Wheel centres lie at z = +-halfWheelbase and y = wheelY, in the bike's frame.
    static constexpr float kHalfWheelbase = 0.7f;
    static constexpr float kWheelY = -0.17f;

    static BikeModelParts make(const std::string& style, float wheelRadius);
};
