#pragma once
// The roads of the open world as a graph on the ground plane (x, z): the junctions and bends are
// its nodes, the stretches between them its edges, each as long as it is. Lines laid down one
// after the other join where their points meet, so streets, roads and tracks become one network.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

class RoadNetwork {
public:
    static constexpr float kWeldDistance = 1.0f; // points this close are one junction

    struct Edge {
        int to;
        float length;
    };
    // A point on a stretch of road: `along` metres from node `from` toward node `to`.
    struct Spot {
        int from = -1, to = -1;
        float along = 0.0f;
        glm::vec2 point{0.0f};
    };

    // A road through `points`, in order.
    void addLine(const std::vector<glm::vec2>& points);
    // A paved pad: every node within `radius` of `center` is joined straight to its middle.
    void addPad(glm::vec2 center, float radius);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    const glm::vec2& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    const std::vector<Edge>& edgesOf(int index) const { return edges_[static_cast<std::size_t>(index)]; }
    // Every stretch once, as the pair of nodes it joins.
    const std::vector<std::pair<int, int>>& stretches() const { return stretches_; }
    // The point of the roads nearest `point`; none when there are no roads.
    std::optional<Spot> nearest(glm::vec2 point) const;

private:
    int nodeAt(glm::vec2 point); // the node there, made when there is none
    void join(int a, int b);

    std::vector<glm::vec2> nodes_;
    std::vector<std::vector<Edge>> edges_;
    std::vector<std::pair<int, int>> stretches_;
};
