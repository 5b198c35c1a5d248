#pragma once
// Shortest routes over a road network. A route leaves from the point of the roads nearest the
// rider, follows them, and ends with the straight stretch from the roads to its goal, so goals
// just off the road (a marker on an apron, a pickup on a verge) are reached too. The search keeps
// its buffers from one call to the next: it allocates nothing once warm.
#include "game/map/RoadNetwork.h"

#include <glm/glm.hpp>
#include <vector>

class RouteFinder {
public:
    struct Route {
        int goal = -1;       // index of the goal reached, -1: none
        float length = 0.0f; // metres, the straight stretches at both ends included
        std::vector<glm::vec2> points;
        bool found() const { return goal >= 0; }
    };

    explicit RouteFinder(const RoadNetwork& roads) : roads_(roads) {}

    // The shortest route from `from` to whichever of `goals` is nearest by road.
    Route nearest(glm::vec2 from, const std::vector<glm::vec2>& goals);
    // Writes into `route`, reusing its points.
    void nearest(glm::vec2 from, const std::vector<glm::vec2>& goals, Route& route);

private:
    // Costs from `start` (reached `lead` metres before it) to every node.
    void search(const RoadNetwork::Spot& start, float lead);
    // The cheaper way into `goal`'s stretch: its `from` node or its `to` node, and the cost.
    std::pair<int, float> entry(const RoadNetwork::Spot& goal) const;
    void trace(int node, std::vector<glm::vec2>& points);

    const RoadNetwork& roads_;
    std::vector<float> cost_;
    std::vector<int> previous_;
    std::vector<std::pair<float, int>> queue_;
    std::vector<RoadNetwork::Spot> goalSpots_;
    std::vector<int> chain_;
};
