#pragma once
// Turns finger (or mouse) drags into the orbit camera's horizontal look axis, so the garage's view
// of the bike spins under a finger. Only a touch that began on a "CameraControl" area spins it.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

class LimitCameraRotation : public engine::Component {
public:
    float TouchSensitivity_x = 10.0f;
    std::vector<engine::Graphic*> results;
    int cameraFingerID = -1;

    bool CanSwipe() const { return canSwipe; }
    void CanSwipe(bool value) { canSwipe = value; }

    void start() override;
    void update() override;
    void onDestroy() override;

    float HandleAxisInputDelegate(const std::string& axisName);
    int FindCameraTouch();
    bool IsPointerOverUIObject();

private:
    bool canSwipe = true;
};
