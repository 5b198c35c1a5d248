#pragma once
// What the minimap shows over its picture of the ground: the route ahead, the markers of the open
// challenges by type, and the pickups, all where the top-down camera sees them, so they turn with
// the rider's heading. The route's goal waits at the edge while it is out of sight.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/map/MapIcons.h"
#include "game/map/MapLook.h"
#include "game/map/MapSpots.h"

#include <memory>

namespace engine {
class Camera;
class UiPolyline;
class UiRect;
} // namespace engine
class RouteGuide;

class MinimapOverlay : public engine::Component {
public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<RouteGuide> guide;
    engine::Handle<engine::UiPolyline> route;

    // `icons`: the element the icons are placed in, as large as the minimap.
    void setUp(std::shared_ptr<const MapLook> look, engine::Transform& icons);

    void start() override;
    void lateUpdate() override;

private:
    // Where the camera sees a world point, as fractions of the minimap.
    glm::vec2 seen(const glm::vec3& world) const;
    glm::vec2 seen(glm::vec2 ground) const { return seen(glm::vec3(ground.x, 0.0f, ground.y)); }

    std::shared_ptr<const MapLook> look_;
    std::unique_ptr<MapIcons> icons_;
    MapSpots spots_;
    float aspect_ = 1.0f;
};
