// The grand tour (tests/tours/grand_tour.txt) ridden on the real world: from the standard spawn
// point through all four regions and home, each region switched on as the bike comes to it and
// off once it has gone, and the bike never down on the road.
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/riding/RidingConstants.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/WorldLayout.h"
#include "support/RideFixture.h"

#include <fstream>
#include <sstream>

namespace {

using Type = ComponentsLoader::WorldComponentType;

// One text file read two ways: the script is the timed key input, and via is the ordered lane
// names from which routeOf builds the line to steer along.
struct Tour {
    engine::ScriptedInput script;
    std::vector<std::string> via;
};

Tour readTour(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::ScriptedInput::parse(text.str());
    // The parse gives either a script or a fault text. Throwing fails the test with the path in
    // front; a gtest ASSERT can't be used here, because this function returns a value.
    if (auto* fault = std::get_if<std::string>(&parsed)) throw std::runtime_error(path + ": " + *fault);
    Tour tour{std::get<engine::ScriptedInput>(parsed), {}};
    std::istringstream lines(text.str());
    // A lane is named on a line that begins with this marker, as rfind from position 0 can match
    // nowhere else. "# via North Road" gives "North Road"; file order and repeats are kept, since
    // a tour may ride a lane twice.
    const std::string marker = "# via ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(marker, 0) == 0) tour.via.push_back(line.substr(marker.size()));
    return tour;
}

// The line the tour rides: the named lanes and the junction lanes between them, with the speed of
// the lane each point starts.
struct Route {
    // Points on the ground plane: the y of a vec2 here is the world's z, and height is dropped.
    std::vector<glm::vec2> points;
    std::vector<float> speeds;
    // Never decreasing, which the binary search in segmentAt depends on.
    std::vector<float> distances; // from the start to each point

    void add(const WorldLayout::Lane& lane) {
        for (const glm::vec3& p : lane.points) {
            const glm::vec2 q(p.x, p.z);
            // Points closer than 10 cm are merged, so no segment is almost without length. If a 20
            // m/s lane ends where a 12 m/s lane begins, the shared point stays once and its speed
            // becomes 12, as the segment after it belongs to the new lane.
            if (!points.empty() && glm::distance(points.back(), q) < 0.1f) {
                speeds.back() = lane.speed; // where one lane runs on into the next
                continue;
            }
            distances.push_back(points.empty() ? 0.0f : distances.back() + glm::distance(points.back(), q));
            points.push_back(q);
            speeds.push_back(lane.speed);
        }
    }
    float length() const { return distances.back(); }
    // With points at 0, 10 and 25 m, a distance of 16 falls in segment 1 at t = 6 / 15 = 0.4. The
    // clamp pins distances outside the route to its first or last point, so looking ahead near the
    // finish still gives a target.
    glm::vec2 at(float distance) const {
        std::size_t i = segmentAt(distance);
        const float t = (distance - distances[i]) / std::max(distances[i + 1] - distances[i], 1e-4f);
        return glm::mix(points[i], points[i + 1], std::clamp(t, 0.0f, 1.0f));
    }
    float speedAt(float distance) const { return speeds[segmentAt(distance)]; }
    // Finds the first point beyond the distance and steps back one. With points at 0, 10 and 25 m,
    // exactly 10 gives segment 1, -3 gives 0 and 30 gives 1, the last segment. The route must have
    // at least two points.
    std::size_t segmentAt(float distance) const {
        auto it = std::upper_bound(distances.begin(), distances.end(), distance);
        return std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - distances.begin() - 1, 0)),
                                     points.size() - 2);
    }
    // Taken over a two-metre chord centred on the place, which softens the corners between
    // segments. In degrees, 0 along +z and 90 along +x.
    float headingAt(float distance) const {
        const glm::vec2 d = at(distance + 1.0f) - at(distance - 1.0f);
        return std::atan2(d.x, d.y) * engine::math::kRad2Deg;
    }
};

} // namespace

class GrandTour : public RideFixture {
protected:
    // The lanes named by the tour, joined through the junction lanes that lead from one to the next.
    Route routeOf(const std::vector<std::string>& via) {
        Route route;
        // -1 until a lane has been added, so the first lane needs no link from another.
        int previous = -1;
        for (const std::string& name : via) {
            const int lane = layout.laneIndex(name);
            if (lane < 0) throw std::runtime_error("the tour names no lane '" + name + "'");
            if (previous >= 0 && !leadsTo(previous, lane)) {
                int between = -1;
                // Looks one junction lane deep. If A leads to J1 and J2, and J2 leads to C, the
                // tour "A, C" becomes A, J2, C. Where several fit, the last one is taken; a wider
                // gap is an error in the tour.
                for (int candidate : layout.lanes[static_cast<std::size_t>(previous)].next)
                    if (leadsTo(candidate, lane)) between = candidate;
                if (between < 0)
                    throw std::runtime_error("no lane leads from '" +
                                             layout.lanes[static_cast<std::size_t>(previous)].name + "' to '" + name +
                                             "'");
                route.add(layout.lanes[static_cast<std::size_t>(between)]);
            }
            route.add(layout.lanes[static_cast<std::size_t>(lane)]);
            previous = lane;
        }
        return route;
    }
    bool leadsTo(int from, int to) const {
        const auto& next = layout.lanes[static_cast<std::size_t>(from)].next;
        return std::find(next.begin(), next.end(), to) != next.end();
    }

    // Queues a key event when the state changes and at no other time, so it can be called on each
    // frame. A key not seen before starts as up in the map, so releasing it queues nothing.
    void hold(const char* key, bool down) {
        bool& held = keys[key];
        if (held == down) return;
        held = down;
        engine->input().queueKey(key, down);
    }

    // The speed to ride at here: the lane's, and slow enough to take the bends ahead with the
    // brakes a rider would use.
    float wantedSpeed(const Route& route, float at) const {
        float wanted = route.speedAt(at);
        for (float ahead = 0.0f; ahead < 90.0f; ahead += 5.0f) {
            const float bend =
                std::fabs(engine::math::deltaAngle(route.headingAt(at + ahead), route.headingAt(at + ahead + 20.0f)));
            // The bend is the turn in degrees over 20 m: 40 degrees allows 22 - 12 = 10 m/s, and
            // from 50 degrees on the floor of 7 m/s holds.
            const float limit = std::clamp(22.0f - 0.3f * bend, 7.0f, 22.0f);
            // The speed from which braking at 3.5 m/s² still reaches the limit in time. For 10 m/s
            // at 30 m ahead it is sqrt(100 + 210), about 17.6 m/s; the lowest value over the whole
            // look-ahead wins.
            wanted = std::min(wanted, std::sqrt(limit * limit + 2.0f * 3.5f * ahead));
        }
        return wanted;
    }

    WorldLayout layout = WorldLayout::load();
    std::map<std::string, bool> keys;
};

TEST_F(GrandTour, RidesThroughEveryRegionWithTheRightOneOnAndNeverCrashes) {
    Tour tour = readTour(MOTOROAM_TESTS_DIR "/tours/grand_tour.txt");
    const Route route = routeOf(tour.via);
    SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
    load("Freeroam");
    BikeControl& b = bike();
    ComponentsLoader& loader = ComponentsLoader::Instance();
    auto on = [&](Type type) { return loader.Region(type)->activeSelf(); };
    // Empty on the roads between regions, where no region contains the point.
    auto regionAt = [&](const glm::vec3& p) -> std::optional<Type> {
        for (const WorldLayout::Region& region : layout.regions)
            if (region.contains(p)) return region.type;
        return std::nullopt;
    };

    ASSERT_EQ(regionAt(b.transform().position()), Type::CITY);
    std::vector<Type> visited{Type::CITY};
    std::optional<Type> inside = Type::CITY;
    float progress = 0.0f, worstOffLine = 0.0f;
    bool crashed = false;
    int frames = 0;
    const engine::ScriptedInput::Handlers handlers{};
    // Ends 3 m short of the finish, or after 54,000 frames, so a bike that gets stuck fails the
    // progress check below instead of hanging the test.
    while (progress < route.length() - 3.0f && frames < 60 * 900) {
        // Played before the frame and for the time that frame will reach, so the keys due by then
        // are already queued when it runs.
        tour.script.play(engine->time().unscaledTime() + kFrame, engine->input(), handlers);
        ++frames;
        engine->frame(kFrame);
        const glm::vec3 p = b.transform().position();
        const glm::vec2 flat(p.x, p.z);

        // Where on the route the bike is: the nearest point a little behind or ahead of the last.
        float best = 1e9f, found = progress;
        // The search stays in a window around the last place. The route comes back to where it
        // began, and a search over its whole length could jump to another stretch that passes
        // close by.
        for (float d = std::max(0.0f, progress - 5.0f); d < std::min(route.length(), progress + 40.0f); d += 0.5f) {
            const float gap = glm::distance(route.at(d), flat);
            if (gap < best) {
                best = gap;
                found = d;
            }
        }
        progress = found;
        worstOffLine = std::max(worstOffLine, best);
        crashed = crashed || b.crash;

        const float speed = b.speed / RidingConstants::kSpeedPerMetrePerSecond; // m/s
        // Steers at a point ahead that moves away with speed: 5 m at a standstill, 14 m at 20 m/s
        // and at most 16 m. A near target at high speed would make the bike weave.
        const glm::vec2 target = route.at(progress + std::clamp(4.0f + 0.5f * speed, 5.0f, 16.0f)) - flat;
        const float error =
            engine::math::deltaAngle(heading(), std::atan2(target.x, target.y) * engine::math::kRad2Deg);
        // Within two degrees either way both keys are up, so the bike doesn't flick from side to
        // side on a straight.
        hold("D", error > 2.0f);
        hold("A", error < -2.0f);
        // Until the script has run out, throttle and brake are left to it; steering is done here
        // from the first frame.
        if (tour.script.finished()) {
            const float wanted = wantedSpeed(route, progress);
            // Between 0.5 below and 1.5 above the wanted speed the bike coasts: for 15 m/s, W is
            // held under 14.5 and S over 16.5.
            hold("W", speed < wanted - 0.5f);
            hold("S", speed > wanted + 1.5f);
        }

        // Coming to a region along a road, the gates have switched it on before the bike is in it.
        for (const WorldLayout::Region& region : layout.regions) {
            if (region.type == inside || !region.contains(p, 15.0f)) continue;
            ASSERT_TRUE(on(region.type)) << WorldLayout::nameOf(region.type) << " still off near " << p.x << ", "
                                         << p.z;
        }
        const std::optional<Type> now = regionAt(p);
        // Leaving a region for open road empties `inside`, so coming back into the same region
        // counts as a new visit. The expected list below therefore also shows that no border was
        // crossed back and forth.
        if (now && now != inside) {
            visited.push_back(*now);
            for (Type type : {Type::CITY, Type::OFFROAD, Type::AIRPORT, Type::PORT})
                EXPECT_EQ(on(type), type == *now)
                    << "entering " << WorldLayout::nameOf(*now) << ": " << WorldLayout::nameOf(type);
        }
        inside = now;
        // Stops at once, so that the messages after the loop give the place where it went wrong.
        if (crashed || worstOffLine > 6.0f) break;
    }
    EXPECT_FALSE(crashed) << "crashed near " << b.transform().position().x << ", " << b.transform().position().z;
    EXPECT_LT(worstOffLine, 6.0f) << "left the road near " << b.transform().position().x << ", "
                                  << b.transform().position().z;
    EXPECT_GE(progress, route.length() - 3.0f)
        << "the tour took too long: " << progress << " of " << route.length() << " m";
    const std::vector<Type> expected{Type::CITY, Type::OFFROAD, Type::CITY, Type::AIRPORT, Type::PORT, Type::CITY};
    EXPECT_EQ(visited, expected);
    for (Type type : {Type::OFFROAD, Type::AIRPORT, Type::PORT}) EXPECT_FALSE(on(type)) << WorldLayout::nameOf(type);
    EXPECT_TRUE(on(Type::CITY));
}
