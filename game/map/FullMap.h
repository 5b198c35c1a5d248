#pragma once
// The full-screen map: the four regions with their names, every road, the open challenges' markers
// (a tap on one guides the route to it), the pickups, the rider and the route. Tab or a tap on the
// minimap opens it; the ride holds still while it is open. The pause menu comes first: the map
// does not open over it, and gives way to it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/map/MapIcons.h"
#include "game/map/MapLook.h"
#include "game/map/MapSpots.h"
#include "game/map/RouteGuide.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UiLayout;
class UiPolyline;
class UiRect;
} // namespace engine
struct WorldLayout;

class FullMap : public engine::Component {
public:
    static constexpr const char* kToggleKey = "Tab";

    engine::Handle<engine::GameObject> mapPanel;
    engine::Handle<RouteGuide> guide;

    // Draws the regions and roads once; `layout` is the map's layout file as built.
    void setUp(std::shared_ptr<const MapLook> look, const engine::UiLayout& layout, const WorldLayout& world);

    void EnableDisableMapPanel(bool state);
    bool isOpen() const;

    void start() override;
    void update() override;

private:
    void drawRegions(const WorldLayout& world);
    void drawRoads();
    engine::Transform& layer(const char* name); // as large as the drawn world, over what came before
    engine::UiPolyline& line(const char* name, const MapLook::Line& look);
    void draw();
    void fit(); // the world's shape, as large as the map's area allows
    void placeIcons();
    void drawRoute();
    void drawRider();
    void pick(std::size_t icon);

    std::shared_ptr<const MapLook> look_;
    engine::Handle<engine::UiRect> area_, world_;
    engine::Handle<engine::UiPolyline> route_, rider_;
    engine::Handle<engine::Text> routeText_;
    std::unique_ptr<MapIcons> icons_, spotIcons_;
    std::vector<RouteGuide::Goal> iconGoals_; // the goal of each marker icon placed, in order
    MapSpots spots_;
    float timeScaleBefore_ = 1.0f;
};
