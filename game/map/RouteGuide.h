#pragma once
// Guides the rider along the roads: by default to the nearest open challenge, or to the marker
// the player picked on the map. It searches again only when it must: the rider has left the
// route, the markers changed, or another goal was picked; otherwise it follows the rider along.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/map/RoadNetwork.h"
#include "game/map/RouteFinder.h"
#include "game/save/QuestType.h"

#include <memory>
#include <optional>
#include <vector>

class RouteGuide : public engine::Component {
public:
    static constexpr float kLeaveDistance = 15.0f; // metres off the route: the rider has left it

    // A marker as the player knows it: the challenge it starts.
    struct Goal {
        QuestType type;
        int questIndex;
        bool operator==(const Goal&) const = default;
    };

    void setRoads(RoadNetwork roads);
    const RoadNetwork& roads() const { return *roads_; }

    // Guides to the marker of that challenge from now on, while it stands.
    void SetRouteTarget(Goal goal);
    // Back to the nearest open challenge.
    void RouteToNearest();

    // The goal guided to, none while there is no route.
    std::optional<Goal> goal() const;
    bool picked() const { return picked_.has_value(); }
    float searchedLength() const { return route_.length; }
    int searches() const { return searches_; }
    // The route still ahead: from the rider, along the roads, to the goal; empty without one.
    const std::vector<glm::vec2>& ahead() const { return ahead_; }
    float remainingLength() const;

    void update() override;

private:
    struct Marker {
        Goal goal;
        glm::vec2 position;
    };
    void collectMarkers();
    void search(glm::vec2 rider);
    // Follows the rider along the route; false when the rider is off it.
    bool follow(glm::vec2 rider);

    std::unique_ptr<RoadNetwork> roads_;
    std::unique_ptr<RouteFinder> finder_;
    std::optional<Goal> picked_;
    std::vector<Marker> markers_, searchedMarkers_;
    std::vector<glm::vec2> goals_;
    std::vector<Goal> goalsOfSearch_;
    RouteFinder::Route route_;
    std::size_t passed_ = 0; // route points already behind the rider
    std::vector<glm::vec2> ahead_;
    bool stale_ = true;
    int searches_ = 0;
};
