/*
 * Turns a parkour task's content entry into a ParcourCourse, with limits on each number as it is
 * read. Read() takes the start, the checkpoints and the obstacles in authored order, and
 * obstacle() reads the fields common to all kinds before those that belong to one. Bad values are
 * reported through the reader's fail(), on the item concerned.
 */
#include "game/quests/parkour/ParcourCourseReader.h"

#include <map>
#include <string>

namespace {

using engine::ContentReader;
using Kind = ParcourObstacle::Kind;

constexpr float kFarthest = 5000.0f;  // no course lies beyond this from the world's centre
constexpr float kLargest = 200.0f;    // metres, any side of an obstacle
constexpr float kFastest = 360.0f;    // metres or degrees a second
constexpr float kLongestLift = 10.0f; // seconds of lifted gravity

QuestPlace place(const ContentReader& item) {
    return {item["at"].vec3(-kFarthest, kFarthest), item.number("yaw", 0.0f, -360.0f, 360.0f)};
}

Kind kindOf(const ContentReader& item) {
    static const std::map<std::string, Kind> kinds{{"block", Kind::Block},       {"ramp", Kind::Ramp},
                                                   {"shuttle", Kind::Shuttle},   {"spinner", Kind::Spinner},
                                                   {"conveyor", Kind::Conveyor}, {"noGravity", Kind::NoGravity}};
    const auto found = kinds.find(item.text());
    // Relies on fail() not returning: the line below would otherwise dereference the end of the
    // map.
    if (found == kinds.end()) item.fail("must be block, ramp, shuttle, spinner, conveyor or noGravity");
    return found->second;
}

RotateObjects::Axis axisOf(const ContentReader& item) {
    const std::string axis = item.text();
    if (axis == "X") return RotateObjects::Axis::X;
    if (axis == "Y") return RotateObjects::Axis::Y;
    if (axis == "Z") return RotateObjects::Axis::Z;
    item.fail("must be X, Y or Z");
}

ParcourObstacle obstacle(const ContentReader& item) {
    ParcourObstacle made;
    made.kind = kindOf(item["kind"]);
    made.at = item["at"].vec3(-kFarthest, kFarthest);
    // No side may be thinner than 0.1, which rules out flat or inverted boxes.
    made.size = item["size"].vec3(0.1f, kLargest);
    made.yaw = item.number("yaw", 0.0f, -360.0f, 360.0f);
    // Without a colour the piece keeps the white set in ParcourObstacle.
    if (item.has("color")) made.color = item["color"].color();
    switch (made.kind) {
    case Kind::Shuttle:
        made.to = item["to"].vec3(-kFarthest, kFarthest);
        // A shuttle's speed cannot be negative, as its two ends give the direction. For spinners
        // and conveyors the sign is allowed and chooses which way they turn.
        made.speed = item["speed"].number(0.0f, kFastest);
        break;
    case Kind::Spinner:
        made.axis = item.has("axis") ? axisOf(item["axis"]) : RotateObjects::Axis::Y;
        made.speed = item["speed"].number(-kFastest, kFastest);
        break;
    case Kind::Conveyor: made.speed = item["speed"].number(-kFastest, kFastest); break;
    case Kind::NoGravity:
        made.seconds = item["seconds"].number(0.1f, kLongestLift);
        made.direction = item.boolean("direction", true);
        break;
    case Kind::Block:
    case Kind::Ramp: break;
    }
    return made;
}

} // namespace

ParcourCourse ParcourCourseReader::Read(const ContentReader& task) {
    ParcourCourse course;
    course.beginWaypoint = place(task["start"]);
    for (const ContentReader& checkpoint : task["checkpoints"].items()) course.checkpoints.push_back(place(checkpoint));
    // With no checkpoints Parcour::start() would find no nextWaypoint, and the respawn points
    // would not be passed to the interface.
    if (course.checkpoints.empty()) task["checkpoints"].fail("needs at least one checkpoint");
    for (const ContentReader& item : task["obstacles"].items()) course.obstacles.push_back(obstacle(item));
    return course;
}
