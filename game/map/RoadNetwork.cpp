/*
 * Builds an undirected road graph by welding close points into shared nodes, and finds the nearest
 * point on it. Lines meet where their points weld; two that cross between points form no junction.
 */
#include "game/map/RoadNetwork.h"

#include <algorithm>
#include <limits>

void RoadNetwork::addLine(const std::vector<glm::vec2>& points) {
    int previous = -1;
    for (const glm::vec2& point : points) {
        const int current = nodeAt(point);
        if (previous >= 0) join(previous, current);
        previous = current;
    }
}

// Joins nodes that exist at the time of the call, including the middles of earlier pads, so lines
// added later are not linked by it.
void RoadNetwork::addPad(glm::vec2 center, float radius) {
    const int middle = nodeAt(center);
    for (int i = 0; i < nodeCount(); ++i)
        if (i != middle && glm::distance(node(i), center) <= radius) join(middle, i);
}

// The first node within the weld distance wins, not the nearest, and keeps its own position.
int RoadNetwork::nodeAt(glm::vec2 point) {
    for (int i = 0; i < nodeCount(); ++i)
        if (glm::distance(node(i), point) <= kWeldDistance) return i;
    nodes_.push_back(point);
    edges_.emplace_back();
    return nodeCount() - 1;
}

void RoadNetwork::join(int a, int b) {
    // Neighbouring points can weld into one node; skipping them keeps zero-length stretches out,
    // which nearest() would divide by.
    if (a == b) return;
    for (const Edge& edge : edgesOf(a))
        if (edge.to == b) return; // two lines over the same stretch are one road
    const float length = glm::distance(node(a), node(b));
    edges_[static_cast<std::size_t>(a)].push_back({b, length});
    edges_[static_cast<std::size_t>(b)].push_back({a, length});
    stretches_.emplace_back(a, b);
}

std::optional<RoadNetwork::Spot> RoadNetwork::nearest(glm::vec2 point) const {
    std::optional<Spot> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [a, b] : stretches_) {
        const glm::vec2 start = node(a), run = node(b) - start;
        const float length = glm::length(run);
        // Projects the point onto the stretch and clamps to its ends. From 0,0 to 10,0, the point
        // 4,3 gives 40 / 100 * 10 = 4 metres along, at distance 3.
        const float along = std::clamp(glm::dot(point - start, run) / (length * length), 0.0f, 1.0f) * length;
        const glm::vec2 at = start + run * (along / length);
        const float distance = glm::distance(point, at);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Spot{a, b, along, at};
        }
    }
    return best;
}
