/*
 * Finds the shortest way by road from a point to whichever of several goals is cheapest to reach.
 * The start is snapped to the nearest stretch, and one search prices all nodes from there, so each
 * further goal costs just a lookup through entry(). The winner's path is then rebuilt by trace()
 * from the predecessors. Costs, predecessors and queue are members reused between calls, so
 * entry() and trace() are valid only after search() for the same start.
 */
#include "game/map/RouteFinder.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr float kUnreached = std::numeric_limits<float>::max();
constexpr float kSamePoint = 0.01f; // metres: consecutive points closer than this are one

float stretchLength(const RoadNetwork& roads, const RoadNetwork::Spot& spot) {
    return glm::distance(roads.node(spot.from), roads.node(spot.to));
}

// Skips a point that repeats the last one, as when the start already lies on the road or a spot
// falls on a node.
void append(std::vector<glm::vec2>& points, glm::vec2 point) {
    if (points.empty() || glm::distance(points.back(), point) > kSamePoint) points.push_back(point);
}

} // namespace

RouteFinder::Route RouteFinder::nearest(glm::vec2 from, const std::vector<glm::vec2>& goals) {
    Route route;
    nearest(from, goals, route);
    return route;
}

// The route is reset first, so with no roads, no goals or none reachable it comes back with goal
// -1, length 0 and no points.
void RouteFinder::nearest(glm::vec2 from, const std::vector<glm::vec2>& goals, Route& route) {
    route.goal = -1;
    route.length = 0.0f;
    route.points.clear();
    const std::optional<RoadNetwork::Spot> start = roads_.nearest(from);
    if (!start || goals.empty()) return;
    // The straight way from the start to the road counts toward the length, as does the tail from
    // the road to the goal.
    const float lead = glm::distance(from, start->point);
    search(*start, lead);

    goalSpots_.clear();
    float best = kUnreached;
    int bestEntry = -1;
    bool alongOneStretch = false;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const RoadNetwork::Spot spot = *roads_.nearest(goals[i]);
        goalSpots_.push_back(spot);
        const float tail = glm::distance(spot.point, goals[i]);
        const auto [node, cost] = entry(spot);
        const bool shared = spot.from == start->from && spot.to == start->to;
        // On a shared stretch the way need not pass a node. With no lead, a start 10 metres along
        // and a goal 30 along cost 20 directly, against 40 by way of the `from` end. Comparing the
        // ends in order is enough, since a stretch is stored once, in one direction.
        const float direct = shared ? lead + std::fabs(spot.along - start->along) : kUnreached;
        const float total = std::min(cost, direct) + tail;
        // Strict, so the earlier of two equal goals wins, and an unreached goal, whose total stays
        // at the maximum, is not chosen.
        if (total < best) {
            best = total;
            route.goal = static_cast<int>(i);
            bestEntry = node;
            alongOneStretch = direct <= cost;
        }
    }
    if (route.goal < 0) return; // no goal is reachable from here

    route.length = best;
    append(route.points, from);
    append(route.points, start->point);
    if (!alongOneStretch) trace(bestEntry, route.points);
    append(route.points, goalSpots_[static_cast<std::size_t>(route.goal)].point);
    append(route.points, goals[static_cast<std::size_t>(route.goal)]);
}

// Dijkstra's search from both ends of the start's stretch at once. The seeds have no predecessor,
// which is where trace() stops.
void RouteFinder::search(const RoadNetwork::Spot& start, float lead) {
    const auto count = static_cast<std::size_t>(roads_.nodeCount());
    cost_.assign(count, kUnreached);
    previous_.assign(count, -1);
    queue_.clear();
    const auto seed = [&](int node, float cost) {
        cost_[static_cast<std::size_t>(node)] = cost;
        queue_.emplace_back(cost, node);
        std::push_heap(queue_.begin(), queue_.end(), std::greater<>());
    };
    seed(start.from, lead + start.along);
    seed(start.to, lead + stretchLength(roads_, start) - start.along);
    while (!queue_.empty()) {
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>());
        const auto [cost, node] = queue_.back();
        queue_.pop_back();
        // A node that gets cheaper is queued again rather than updated: queued at 50 and then at
        // 40, it is expanded at 40 and the 50 is dropped here.
        if (cost > cost_[static_cast<std::size_t>(node)]) continue; // a stale entry
        for (const RoadNetwork::Edge& edge : roads_.edgesOf(node)) {
            const float through = cost + edge.length;
            if (through >= cost_[static_cast<std::size_t>(edge.to)]) continue;
            previous_[static_cast<std::size_t>(edge.to)] = node;
            cost_[static_cast<std::size_t>(edge.to)] = through;
            queue_.emplace_back(through, edge.to);
            std::push_heap(queue_.begin(), queue_.end(), std::greater<>());
        }
    }
}

// Picks the cheaper end by which to enter the goal's stretch. With 30 at `from`, 20 at `to`, a
// length of 40 and the goal 5 along, that is 30 + 5 = 35 against 20 + 35 = 55. An unreached end
// keeps the maximum, so no offset is applied to it.
std::pair<int, float> RouteFinder::entry(const RoadNetwork::Spot& goal) const {
    const float viaFrom = cost_[static_cast<std::size_t>(goal.from)];
    const float viaTo = cost_[static_cast<std::size_t>(goal.to)];
    const float fromCost = viaFrom == kUnreached ? kUnreached : viaFrom + goal.along;
    const float toCost = viaTo == kUnreached ? kUnreached : viaTo + stretchLength(roads_, goal) - goal.along;
    return fromCost <= toCost ? std::pair{goal.from, fromCost} : std::pair{goal.to, toCost};
}

// Predecessors lead from the goal back to the start, so the chain is gathered first and appended
// in reverse.
void RouteFinder::trace(int node, std::vector<glm::vec2>& points) {
    chain_.clear();
    for (int at = node; at >= 0; at = previous_[static_cast<std::size_t>(at)]) chain_.push_back(at);
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) append(points, roads_.node(*it));
}
