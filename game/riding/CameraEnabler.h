#pragma once
// A small relay on a motorcycle: the throttle and steering operations of the on-screen controls,
// straight into its own riding component.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BikeControl;
namespace engine {
class Rigidbody;
}

class CameraEnabler : public engine::Component {
public:
    engine::Handle<BikeControl> bikeScript;
    engine::Handle<engine::Rigidbody> rigidbody;

    void start() override;
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
};
