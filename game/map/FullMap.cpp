/*
 * Shows the whole world on a panel and stops game time while the player has it open. setUp builds
 * the land, regions and roads once and prepares the layers for route, pickups, markers and rider,
 * which draw fills again on opening and on each later update while the map stays open. World
 * points become fractions of the map through onFullMap, so the fixed shapes follow when fit
 * resizes the map. A tapped marker is looked up in iconGoals_ and handed to guide as the new
 * target.
 */
#include "game/map/FullMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPolyline.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestLabels.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/ui/UI_GamePlayScene.h"
#include "game/world/WorldLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// More than 90 degrees, so both arms trail behind the tip and the chevron points the way the rider
// faces.
constexpr float kChevronAngle = 140.0f; // degrees between the rider's heading and each arm

engine::UiRect& stretched(engine::GameObject& object, glm::vec2 min, glm::vec2 max) {
    auto& rect = object.addComponent<engine::UiRect>();
    rect.setAnchors(min, max);
    // With no size of its own added, the rectangle covers exactly the share of its parent between
    // the two anchors.
    rect.setSizeDelta(glm::vec2(0.0f));
    return rect;
}

// The map is seen from above: world z becomes its second axis and height is dropped.
glm::vec2 flat(const glm::vec3& point) { return {point.x, point.z}; }

// Where a marker of `size` pixels goes so that it covers none placed before: markers that stand
// close together are set side by side, so each can still be tapped.
glm::vec2 besideThePlaced(glm::vec2 at, float size, std::vector<glm::vec2>& placed) {
    const auto covers = [&](const glm::vec2& other) {
        return std::abs(other.x - at.x) < size && std::abs(other.y - at.y) < size;
    };
    // With size 40 and a marker at x 100, one wanted at 110 on the same row moves to 150. The
    // number of shifts is limited by the markers already placed, so the loop cannot run on.
    for (std::size_t tries = 0; tries <= placed.size() && std::any_of(placed.begin(), placed.end(), covers); ++tries)
        at.x += size;
    // The place finally taken is kept, not the one wanted, so later markers keep clear of where
    // this one really stands.
    placed.push_back(at);
    return at;
}

bool pauseMenuOpen() {
    const engine::GameObject* pause = UI_GamePlayScene::Instance().pousePanel.get();
    return pause && pause->activeInHierarchy();
}

} // namespace

void FullMap::setUp(std::shared_ptr<const MapLook> look, const engine::UiLayout& layout, const WorldLayout& world) {
    look_ = std::move(look);
    mapPanel = layout.object("mapPanel");
    area_ = layout.get<engine::UiRect>("mapArea");
    // Needed before anything is drawn, since every layer and region below is made as a child of
    // this rectangle.
    world_ = layout.get<engine::UiRect>("mapWorld");
    routeText_ = layout.get<engine::Text>("mapRouteText");
    drawRegions(world);
    drawRoads();
    route_ = line("mapRoute", look_->route);
    // The pickups under the markers, so every marker can be tapped.
    spotIcons_ = std::make_unique<MapIcons>(layer("mapSpots"), *look_, look_->fullMapMarkerSize);
    icons_ = std::make_unique<MapIcons>(layer("mapMarkers"), *look_, look_->fullMapMarkerSize, "SetRouteTarget",
                                        [this](std::size_t icon) { pick(icon); });
    rider_ = line("mapRider", look_->rider);
}

void FullMap::drawRegions(const WorldLayout& world) {
    engine::GameObject& land = engine::createObject("mapLand", &world_->transform());
    const WorldLayout::Area bounds = world.land();
    stretched(land, look_->onFullMap(bounds.min), look_->onFullMap(bounds.max));
    land.addComponent<engine::Image>().setColor(look_->land);
    for (const WorldLayout::Region& region : world.regions) {
        const MapLook::RegionLook& face = look_->region(region.type);
        const glm::vec2 center = flat(region.center);
        const std::string name = WorldLayout::nameOf(region.type);
        engine::GameObject& area = engine::createObject("mapRegion:" + name, &world_->transform());
        // The anchors are the region's two opposite corners: a centre of (100, 50) and a size of
        // (40, 20) give (80, 40) and (120, 60), each then turned into map fractions.
        stretched(area, look_->onFullMap(center - 0.5f * region.size), look_->onFullMap(center + 0.5f * region.size));
        area.addComponent<engine::Image>().setColor(face.color);
        // The name stands over the region's top edge, clear of its streets and markers.
        engine::GameObject& label = engine::createObject("mapRegionName:" + name, &area.transform());
        // Both anchors lie on the region's top edge, so the label has the region's width and no
        // height yet. The pivot at its bottom middle then makes the height set below grow upwards,
        // out of the region.
        engine::UiRect& rect = stretched(label, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
        rect.setPivot({0.5f, 0.0f});
        rect.setSizeDelta({0.0f, look_->regionLabelHeight});
        auto& text = label.addComponent<engine::Text>();
        text.setText(face.name);
        text.setFontSize(look_->regionFontSize);
        text.setAlignment(engine::Text::Alignment::LowerCenter);
        text.setRaycastTarget(false);
    }
}

// Reads the network through guide, which must be set before setUp is called. The roads are drawn
// once, each stretch as a line of its own between its two nodes.
void FullMap::drawRoads() {
    engine::UiPolyline& roads = line("mapRoads", look_->roads);
    const RoadNetwork& network = guide->roads();
    for (const auto& [a, b] : network.stretches())
        roads.lines.push_back({look_->onFullMap(network.node(a)), look_->onFullMap(network.node(b))});
}

engine::Transform& FullMap::layer(const char* name) {
    engine::GameObject& object = engine::createObject(name, &world_->transform());
    // The layer spans the whole map, so a fraction from onFullMap means the same place in it as on
    // the map.
    stretched(object, glm::vec2(0.0f), glm::vec2(1.0f));
    return object.transform();
}

engine::UiPolyline& FullMap::line(const char* name, const MapLook::Line& look) {
    auto& line = layer(name).gameObject().addComponent<engine::UiPolyline>();
    line.setColor(look.color);
    line.width = look.width;
    // Lines lie across the whole map and must not catch taps meant for the markers.
    line.setRaycastTarget(false);
    return line;
}

void FullMap::start() { spots_.collect(*look_); }

bool FullMap::isOpen() const { return mapPanel && mapPanel->activeSelf(); }

void FullMap::EnableDisableMapPanel(bool state) {
    // A call for the state the panel is already in has to stop here: opening twice would save the
    // stopped clock's 0 as the scale to return to, and closing would then leave the game standing
    // still.
    if (!mapPanel || state == isOpen() || (state && pauseMenuOpen())) return;
    engine::Time& time = engine::Engine::current().time();
    if (state) {
        timeScaleBefore_ = time.timeScale();
        time.setTimeScale(0.0f); // the ride holds still while the player reads the map
    } else {
        // Goes back to the scale found on opening, which need not be 1.
        time.setTimeScale(timeScaleBefore_);
    }
    mapPanel->setActive(state);
    if (state) draw(); // before its first frame shows
}

void FullMap::update() {
    if (isOpen() && pauseMenuOpen()) {
        mapPanel->setActive(false); // the pause menu takes over the screen and the clock
        return;
    }
    // Opening draws the map by itself, so the frame of the key press does not draw it a second
    // time.
    if (engine::Engine::current().input().getKeyDown(kToggleKey)) EnableDisableMapPanel(!isOpen());
    else if (isOpen()) draw();
}

void FullMap::draw() {
    if (!guide) return;
    // Comes first because the markers are spaced in pixels of the size set here.
    fit();
    placeIcons();
    drawRoute();
    drawRider();
}

void FullMap::fit() {
    const glm::vec2 room = area_->screenRect().size();
    const glm::vec2 extent = look_->worldMax - look_->worldMin;
    // The smaller ratio lets the whole world fit without distortion: 2000 by 1000 units in 800 by
    // 600 pixels gives min(0.4, 0.6), a map of 800 by 400.
    const float scale = std::min(room.x / extent.x, room.y / extent.y);
    world_->setSizeDelta(extent * scale);
}

void FullMap::placeIcons() {
    icons_->begin();
    // Emptied and refilled together with the markers, one goal for each, so a marker's number is
    // also the index of its goal.
    iconGoals_.clear();
    // At least one pixel each way, as the marker places are divided by this below.
    const glm::vec2 pixels = glm::max(world_->sizeDelta(), glm::vec2(1.0f));
    std::vector<glm::vec2> placed;
    for (const engine::Handle<engine::GameObject>& object : QuestsManager::Instance().waypoints) {
        const Quest* quest = object ? object->getComponent<Quest>() : nullptr;
        if (!quest || !object->activeInHierarchy()) continue;
        // Taken to pixels because markers are kept apart by their pixel size; the result is
        // divided back into a map fraction for the icon.
        const glm::vec2 at = look_->onFullMap(flat(object->transform().position())) * pixels;
        icons_->marker(quest->type, besideThePlaced(at, look_->fullMapMarkerSize, placed) / pixels);
        iconGoals_.push_back({quest->type, quest->questIndex});
    }
    icons_->end();
    spotIcons_->begin();
    spots_.forEachLive(
        [&](const MapSpots::Spot& spot) { spotIcons_->sprite(spot.sprite, look_->onFullMap(flat(spot.position))); });
    spotIcons_->end();
}

void FullMap::drawRoute() {
    // Makes sure there is one line to fill, also on the first draw. It is then cleared, so an old
    // route does not stay when there is nothing ahead.
    route_->lines.resize(1);
    std::vector<glm::vec2>& line = route_->lines.front();
    line.clear();
    for (const glm::vec2& point : guide->ahead()) line.push_back(look_->onFullMap(point));
    const std::optional<RouteGuide::Goal> goal = guide->goal();
    // Quest numbers are shown from 1 and the distance in whole metres: index 2 with 349.6 m left
    // reads "3: 350 m" after the label, with "(nearest)" added when the player did not pick the
    // goal. Without a goal the text is emptied.
    routeText_->setText(goal ? QuestTypeLabel(goal->type) + " " + std::to_string(goal->questIndex + 1) + ": " +
                                   std::to_string(static_cast<int>(std::lround(guide->remainingLength()))) + " m" +
                                   (guide->picked() ? "" : " (nearest)")
                             : "");
}

void FullMap::drawRider() {
    rider_->lines.resize(1);
    std::vector<glm::vec2>& chevron = rider_->lines.front();
    chevron.clear();
    const BikeControl* bike = GameManager::Instance().currentBike.get();
    // The chevron has been cleared by now, so without a bike no rider is drawn.
    if (!bike) return;
    const glm::vec3 forward = bike->transform().forward();
    // Measured in the same x and z plane as the map: facing along +x is 0 degrees, along +z is 90.
    const float heading = std::atan2(forward.z, forward.x);
    // The arms' length in map fractions, from the rider's size in pixels on the drawn map.
    const glm::vec2 pixels = world_->screenRect().size();
    // Divided separately for each axis, so the arms keep their pixel length in any direction. A
    // size of 20 on a map of 800 by 400 is 0.025 across and 0.05 up.
    const glm::vec2 arm = glm::vec2(look_->riderSize) / pixels;
    const glm::vec2 tip = look_->onFullMap(flat(bike->transform().position()));
    const auto armAt = [&](float turn) {
        const float a = heading + glm::radians(turn);
        return tip + arm * glm::vec2(std::cos(a), std::sin(a));
    };
    chevron = {armAt(kChevronAngle), tip, armAt(-kChevronAngle)};
}

void FullMap::pick(std::size_t icon) {
    // The goals are rebuilt at each draw and may have become fewer, so a number past the end is
    // ignored.
    if (icon < iconGoals_.size()) guide->SetRouteTarget(iconGoals_[icon]);
}
