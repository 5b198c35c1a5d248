/*
 * Builds the map objects of the world scene and wires them together. The look and layout come from
 * one content file; the route guide gets its roads first, then the full map and the minimap
 * overlay are each given the same guide and the same look. The layout is built in the middle: it
 * needs the operations registered before it, and the setup calls after it need the objects it
 * made. The existing minimap frame and camera are found by name.
 */
#include "game/map/MapBuilder.h"

#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/UiPolyline.h"
#include "game/map/FullMap.h"
#include "game/map/MinimapOverlay.h"
#include "game/map/RoadNetworkReader.h"
#include "game/map/RouteGuide.h"
#include "game/world/WorldLayout.h"

#include <stdexcept>

namespace {

// Scans the scene in order and returns the first object of that name, so a second object with the
// same name would be passed over.
engine::GameObject& named(const engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* object : scene.objects())
        if (object->name() == name) return *object;
    throw std::logic_error("the world scene has no " + name); // the ride HUD is built first
}

// The overlay drawn inside the minimap's frame, under the rider's arrow; its tap over them all,
// so a tap on the arrow opens the map too.
void placeOverlay(engine::GameObject& overlay, engine::GameObject& tap, engine::GameObject& frame) {
    overlay.transform().setParent(&frame.transform(), false);
    const engine::GameObject& arrow = named(frame.scene(), "minimapRiderOutline");
    const auto& children = frame.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (&children[i]->gameObject() == &arrow) overlay.transform().setSiblingIndex(i);
    tap.transform().setParent(&frame.transform(), false);
}

} // namespace

void MapBuilder::build(engine::Scene& scene, const WorldLayout& world) {
    const engine::ContentReader content = engine::ContentReader::load("ui/map.json");
    // Shared, because both maps hold on to it after this function returns, and the icons and spots
    // keep references and pointers into it.
    auto look = std::make_shared<const MapLook>(MapLook::read(content["look"]));

    engine::GameObject& guideObject = scene.createObject("RouteGuide");
    auto& guide = guideObject.addComponent<RouteGuide>();
    guide.setRoads(RoadNetworkReader::read(world));
    auto& full = scene.createObject("FullMap").addComponent<FullMap>();
    full.guide = guide;

    // The callbacks below capture these handles by value, since they run after the local
    // references are gone.
    engine::Handle<FullMap> map(full);
    engine::Handle<RouteGuide> route(guide);
    engine::UiOperations operations;
    // The argument is the text after the colon in a control's name: "EnableDisableMapPanel:1"
    // opens the map, and an argument other than "1" closes it.
    operations.addWithArgument("EnableDisableMapPanel",
                               [map](const std::string& state) { map->EnableDisableMapPanel(state == "1"); });
    operations.add("RouteToNearest", [route] { route->RouteToNearest(); });
    const engine::UiLayout layout = engine::LayoutBuilder::build(scene, content, operations);
    full.setUp(look, layout, world);

    engine::GameObject& overlayObject = layout.object("minimapOverlay");
    placeOverlay(overlayObject, layout.object("EnableDisableMapPanel:1"), named(scene, "minimapFrame"));
    auto& overlay = overlayObject.addComponent<MinimapOverlay>();
    overlay.camera = *named(scene, "MinimapCamera").getComponent<engine::Camera>();
    overlay.guide = guide;
    auto& line = layout.object("minimapRoute").addComponent<engine::UiPolyline>();
    line.setColor(look->route.color);
    line.width = look->route.width;
    line.setRaycastTarget(false);
    overlay.route = line;
    // Must come before the overlay's start(), which dereferences the look stored here.
    overlay.setUp(look, layout.object("minimapIcons").transform());
}
