/*
 * Turns one JSON file per challenge type into a list of level records, checking ranges and
 * required lists on the way. load runs readType once per type; the template picks the file by the
 * record's kType, and overloads of readLevel and readTask fill in what differs between types. Each
 * level also carries copies of the earlier levels' tasks, so the order of levels in a file decides
 * the position of every task.
 */
#include "game/quests/QuestCatalogue.h"

#include "engine/content/ContentReader.h"
#include "game/quests/parkour/ParcourCourseReader.h"

#include <limits>

namespace {

using engine::ContentReader;

constexpr float kFarthest = 5000.0f; // no authored point lies beyond this from the world's centre
constexpr int kMostCash = std::numeric_limits<int>::max();
constexpr int kMostPoints = 100000; // what one street box may give or take

QuestPlace place(const ContentReader& item) {
    return {item["at"].vec3(-kFarthest, kFarthest), item.number("yaw", 0.0f, -360.0f, 360.0f)};
}

// Gates keep their authored order. The course must have at least one.
void readCourse(const ContentReader& item, TimeTrailCourse& course) {
    course.beginWaypoint = place(item["start"]);
    for (const ContentReader& gate : item["checkpoints"].items()) course.checkpoints.push_back(place(gate));
    if (course.checkpoints.empty()) item["checkpoints"].fail("needs at least one gate");
}

// For tasks that are only a waypoint, which readType has already read. A new task type derived
// from QuestTask also lands here, silently leaving its own fields unread, until it gets an
// overload of its own.
void readTask(const ContentReader&, QuestTask&) {}
void readTask(const ContentReader& item, TimerTask& task) {
    task.taskTime = item["taskTime"].number(1.0f, 3600.0f);
    readCourse(item, task.task);
}
void readTask(const ContentReader& item, StreetXTask& task) {
    task.maxPoints = item["maxPoints"].number(1.0f, 1e6f);
    task.maxTime = item["maxTime"].number(1.0f, 3600.0f);
    task.task.startPosition = place(item["start"]);
    // Boxes may take points, so having some is not enough: boxes of -50 and 100 pass, boxes of -50
    // and 0 fail, because no score could be earned.
    bool paying = false;
    for (const ContentReader& box : item["boxes"].items()) {
        task.task.boxes.push_back(
            {box["at"].vec3(-kFarthest, kFarthest), box["points"].integer(-kMostPoints, kMostPoints)});
        paying = paying || task.task.boxes.back().points > 0;
    }
    if (!paying) item["boxes"].fail("needs at least one box of more than 0 points");
}
void readTask(const ContentReader& item, DriftXTask& task) {
    task.maxPoints = item["maxPoints"].number(1.0f, 1e6f);
    readCourse(item, task.task);
}
void readTask(const ContentReader& item, ParcourTask& task) { task.task = ParcourCourseReader::Read(item); }

template <class Data> void readCourseLevel(const ContentReader& level, Data& data) {
    data.reward = level["reward"].integer(0, kMostCash);
}
void readLevel(const ContentReader& level, TimerQuestData& data) { readCourseLevel(level, data); }
void readLevel(const ContentReader& level, StreetXQuestData& data) { readCourseLevel(level, data); }
void readLevel(const ContentReader& level, DriftXQuestData& data) { readCourseLevel(level, data); }
void readLevel(const ContentReader& level, ParcourQuestData& data) { readCourseLevel(level, data); }
void readLevel(const ContentReader& level, SpeedCameraQuestData& data) {
    // The record's own default is passed as the fallback, so the defaults stay in the struct.
    data.minimalSpeed = level.number("minimalSpeed", data.minimalSpeed, 0.0f, 1000.0f);
    data.defaultReward = level.integer("defaultReward", data.defaultReward, 0, kMostCash);
    for (const ContentReader& tier : level["rewards"].items())
        data.rewards.push_back({tier["maxSpeed"].integer(1, 1000), tier["reward"].number(0.0f, 1e9f)});
    if (data.rewards.empty()) level["rewards"].fail("needs at least one tier");
}
void readLevel(const ContentReader& level, JumpXQuestData& data) {
    data.minDistanceToReward = level.number("minDistanceToReward", data.minDistanceToReward, 0.0f, 1000.0f);
    data.defaultReward = level.integer("defaultReward", data.defaultReward, 0, kMostCash);
    for (const ContentReader& tier : level["rewards"].items())
        data.rewards.push_back({tier["maxDistance"].number(0.0f, 1000.0f), tier["reward"].integer(0, kMostCash)});
    if (data.rewards.empty()) level["rewards"].fail("needs at least one tier");
}

template <class Data> std::vector<Data> readType() {
    const ContentReader file = ContentReader::load(QuestCatalogue::fileOf(Data::kType));
    std::vector<Data> levels;
    // Won task positions stay won when a level advances, so a level's own tasks take the positions
    // after every task of the levels before it; those earlier positions hold the earlier tasks.
    std::vector<typename Data::Tasks> earlier;
    for (const ContentReader& item : file["levels"].items()) {
        // The name is built before the record is added, so the first level is called "level 1" in
        // messages.
        const ContentReader level = item.entry("level " + std::to_string(levels.size() + 1));
        // Valid for this pass only: the next emplace_back may move the records.
        Data& data = levels.emplace_back();
        data.targetLvl = level["targetLvl"].integer(1, 1000);
        readLevel(level, data);
        data.tasks = earlier;
        // With 3 tasks in level 1 and 2 in level 2, the second record holds 5 tasks and its
        // firstOwnTask is 3: its own sit at positions 3 and 4.
        data.firstOwnTask = static_cast<std::int32_t>(earlier.size());
        for (const ContentReader& entry : level["tasks"].items()) {
            typename Data::Tasks& task = data.tasks.emplace_back();
            task.waypoint = place(entry["waypoint"]);
            readTask(entry, task);
        }
        // Testing for an empty list would miss this from the second level on, where the copied
        // tasks are already in it.
        if (data.tasks.size() == earlier.size()) level["tasks"].fail("needs at least one task");
        // Takes the whole list, not just this level's own tasks, so positions add up over all
        // levels.
        earlier = data.tasks;
    }
    return levels;
}

} // namespace

QuestCatalogue QuestCatalogue::load() {
    // Filled by position, so the order must match the struct's members. The files are read in this
    // order too, and the first fault met is the one reported.
    return {readType<TimerQuestData>(),  readType<SpeedCameraQuestData>(), readType<JumpXQuestData>(),
            readType<DriftXQuestData>(), readType<ParcourQuestData>(),     readType<StreetXQuestData>()};
}

const char* QuestCatalogue::fileOf(QuestType type) {
    switch (type) {
    case QuestType::TimeTrial: return "quests/timetrial.json";
    case QuestType::Parcour: return "quests/parkour.json";
    case QuestType::StreetX: return "quests/streetx.json";
    case QuestType::DriftX: return "quests/driftx.json";
    case QuestType::SpeedCamera: return "quests/speedcamera.json";
    case QuestType::JumpX: return "quests/jumpx.json";
    }
    // Only for a value outside the enum's listed types.
    return "";
}
