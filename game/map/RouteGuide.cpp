#include "game/map/RouteGuide.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"

#include <algorithm>
#include <limits>

namespace {

glm::vec2 flat(const glm::vec3& point) { return {point.x, point.z}; }

// The point of segment a-b nearest `p`.
glm::vec2 closestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 run = b - a;
    const float squared = glm::dot(run, run);
    const float t = squared > 0.0f ? std::clamp(glm::dot(p - a, run) / squared, 0.0f, 1.0f) : 0.0f;
    return a + run * t;
}

bool sameMarkers(const auto& a, const auto& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.goal == y.goal && x.position == y.position; });
}

} // namespace

void RouteGuide::setRoads(RoadNetwork roads) {
    roads_ = std::make_unique<RoadNetwork>(std::move(roads));
    finder_ = std::make_unique<RouteFinder>(*roads_);
    stale_ = true;
}

void RouteGuide::SetRouteTarget(Goal goal) {
    picked_ = goal;
    stale_ = true;
}

void RouteGuide::RouteToNearest() {
    picked_.reset();
    stale_ = true;
}

std::optional<RouteGuide::Goal> RouteGuide::goal() const {
    if (!route_.found()) return std::nullopt;
    return goalsOfSearch_[static_cast<std::size_t>(route_.goal)];
}

float RouteGuide::remainingLength() const {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < ahead_.size(); ++i) length += glm::distance(ahead_[i], ahead_[i + 1]);
    return length;
}

void RouteGuide::update() {
    const BikeControl* bike = GameManager::Instance().currentBike.get();
    if (!finder_ || !bike) return;
    collectMarkers();
    if (picked_ &&
        std::none_of(markers_.begin(), markers_.end(), [&](const Marker& marker) { return marker.goal == *picked_; }))
        picked_.reset(); // its challenge is won or no longer offered
    const glm::vec2 rider = flat(bike->transform().position());
    if (stale_ || !sameMarkers(markers_, searchedMarkers_) || !follow(rider)) {
        search(rider);
        follow(rider);
    }
}

void RouteGuide::collectMarkers() {
    markers_.clear();
    const QuestsManager& quests = QuestsManager::Instance();
    if (quests.isQuestRunning) return; // a run shows its own way
    for (const engine::Handle<engine::GameObject>& object : quests.waypoints)
        if (const Quest* quest = object ? object->getComponent<Quest>() : nullptr)
            if (object->activeInHierarchy())
                markers_.push_back({{quest->type, quest->questIndex}, flat(object->transform().position())});
}

void RouteGuide::search(glm::vec2 rider) {
    goals_.clear();
    goalsOfSearch_.clear();
    for (const Marker& marker : markers_)
        if (!picked_ || marker.goal == *picked_) {
            goals_.push_back(marker.position);
            goalsOfSearch_.push_back(marker.goal);
        }
    finder_->nearest(rider, goals_, route_);
    searchedMarkers_ = markers_;
    passed_ = 0;
    stale_ = false;
    ++searches_;
}

bool RouteGuide::follow(glm::vec2 rider) {
    ahead_.clear();
    const std::vector<glm::vec2>& points = route_.points;
    if (points.size() < 2) return !route_.found(); // nothing to follow: off it only if there should be
    // The stretch of the route nearest the rider, from the one reached so far onward: a route that
    // passes the same place twice is followed in its order.
    float nearest = std::numeric_limits<float>::max();
    std::size_t at = passed_;
    glm::vec2 onRoute = points[passed_];
    for (std::size_t i = passed_; i + 1 < points.size(); ++i) {
        const glm::vec2 p = closestOnSegment(rider, points[i], points[i + 1]);
        const float distance = glm::distance(p, rider);
        if (distance < nearest) {
            nearest = distance;
            at = i;
            onRoute = p;
        }
    }
    // The first stretch runs from where the rider was when it was searched: being beside it is
    // being on the route.
    if (nearest > kLeaveDistance && !(at == 0 && glm::distance(rider, points[0]) <= kLeaveDistance)) return false;
    passed_ = at;
    ahead_.push_back(rider);
    if (glm::distance(onRoute, rider) > 0.0f) ahead_.push_back(onRoute);
    ahead_.insert(ahead_.end(), points.begin() + static_cast<std::ptrdiff_t>(at) + 1, points.end());
    return true;
}
