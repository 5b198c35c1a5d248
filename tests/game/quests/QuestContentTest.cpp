// The authored challenges checked against the real world: markers on ground a bike reaches,
// time-trial gates on roads and tracks, every region served, rewards that grow, and open tasks at
// every level however far the player got.
#include "QuestWorld.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "game/core/Tags.h"
#include "game/quests/QuestCatalogue.h"
#include "game/world/WorldLayout.h"
#include "support/TempFolder.h"

#include <fstream>
#include <functional>
#include <set>

namespace {

// Checks the authored quest data at three depths: as plain numbers, against the ground of the
// loaded world, and by winning level after level through the quest manager. The number checks read
// the fixture's own catalogue and need no world, while anything that goes through standsOn needs
// loadWorld() first. One visitor function hands the six task lists to a generic lambda, so the
// same check runs for each challenge type. The last test spoils a copy of the content folder and
// compares the message the loader stops with.
bool isGround(const std::string& tag) {
    return tag == Tags::Street || tag == Tags::Dirt || tag == Tags::Grass || tag == Tags::Sand;
}

// Every level's task list of every type, with the type's name, through one visitor.
template <class Visit> void everyType(QuestCatalogue& catalogue, Visit&& visit) {
    // The six lists hold different level types, so the visitor has to be a generic lambda, and the
    // fields it reads must exist in each of those types. The name is passed along only for failure
    // messages.
    visit("TimeTrial", catalogue.timerQuestData);
    visit("SpeedCamera", catalogue.speedCameraQuestData);
    visit("JumpX", catalogue.jumpXQuestData);
    visit("DriftX", catalogue.driftXQuestData);
    visit("Parcour", catalogue.parcourQuestData);
    visit("StreetX", catalogue.streetXQuestData);
}

constexpr float kStandingTolerance = 1.0f; // metres between the authored height and the ground's

} // namespace

class QuestContent : public QuestWorld {
protected:
    ::testing::AssertionResult standsOn(const glm::vec3& point, bool roadOnly) {
        // The ray starts 40 m above the point and ends 40 m below it, so a roof or bridge over the
        // point is hit before the road beneath. With a point authored at height 10 and a deck at
        // 16, the gap of 6 fails the height check below.
        const auto hit = groundUnder(point);
        if (!hit) return ::testing::AssertionFailure() << "nothing under it";
        const std::string& tag = hit->collider->gameObject().tag();
        // Gates must be on Street or Dirt, while markers may also stand on Grass or Sand.
        const bool fits = roadOnly ? (tag == Tags::Street || tag == Tags::Dirt) : isGround(tag);
        if (!fits)
            return ::testing::AssertionFailure() << "on '" << tag << "' (" << hit->collider->gameObject().name() << ")";
        // The ray is vertical, so height is the only way the hit can differ from the point. A gap
        // of exactly one metre still passes.
        if (std::fabs(hit->point.y - point.y) > kStandingTolerance)
            return ::testing::AssertionFailure() << "the ground is at " << hit->point.y;
        return ::testing::AssertionSuccess();
    }
    QuestCatalogue catalogue = QuestCatalogue::load();
};

TEST_F(QuestContent, EveryLevelOfEveryTypeOffersAtLeastThreeNewTasksForAGrowingReward) {
    everyType(catalogue, [](const char* type, const auto& levels) {
        // A failed ASSERT leaves only this lambda call, so the remaining types are still checked.
        ASSERT_GE(levels.size(), 3u) << type;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].targetLvl, static_cast<int>(i) + 1) << type;
            // A won task index stays won on later levels, so each list has to outgrow the one
            // before it to offer something new. With three tasks on level 1, level 2 needs at
            // least six and level 3 at least three more than level 2.
            const std::size_t before = i == 0 ? 0 : levels[i - 1].tasks.size();
            EXPECT_GE(levels[i].tasks.size(), before + 3) << type << " level " << i + 1;
        }
    });
    // The time-trial list sets the loop's length for all six lists, so the others must have at
    // least as many levels.
    for (std::size_t i = 1; i < catalogue.timerQuestData.size(); ++i) {
        EXPECT_GT(catalogue.timerQuestData[i].reward, catalogue.timerQuestData[i - 1].reward);
        EXPECT_GT(catalogue.driftXQuestData[i].reward, catalogue.driftXQuestData[i - 1].reward);
        EXPECT_GT(catalogue.streetXQuestData[i].reward, catalogue.streetXQuestData[i - 1].reward);
        EXPECT_GT(catalogue.parcourQuestData[i].reward, catalogue.parcourQuestData[i - 1].reward);
        // Spot challenges pay by tier and have no single reward for a level, so their first tiers
        // are compared instead.
        EXPECT_GT(catalogue.speedCameraQuestData[i].rewards.front().reward,
                  catalogue.speedCameraQuestData[i - 1].rewards.front().reward);
        EXPECT_GT(catalogue.jumpXQuestData[i].rewards.front().reward,
                  catalogue.jumpXQuestData[i - 1].rewards.front().reward);
    }
}

TEST_F(QuestContent, EveryMarkerStandsOnGroundAndEveryGateOnARoadOrTrack) {
    loadWorld();
    const WorldLayout layout = WorldLayout::load();
    std::set<int> regionsServed;
    everyType(catalogue, [&](const char* type, const auto& levels) {
        for (const auto& level : levels)
            for (std::size_t i = 0; i < level.tasks.size(); ++i) {
                const glm::vec3 at = level.tasks[i].waypoint.position;
                EXPECT_TRUE(standsOn(at, false)) << type << " level " << level.targetLvl << " task " << i;
                // The search goes on after a match, so a marker inside two overlapping regions
                // counts for both. The set keeps each region type once, however many markers stand
                // in it.
                for (const WorldLayout::Region& region : layout.regions)
                    if (region.contains(at)) regionsServed.insert(static_cast<int>(region.type));
            }
    });
    EXPECT_EQ(regionsServed.size(), 4u) << "markers in every region";
    for (const TimerQuestData& level : catalogue.timerQuestData)
        for (std::size_t i = 0; i < level.tasks.size(); ++i) {
            // Only time trials have their start and gates held to roads and tracks; the markers of
            // all types were checked above with the wider ground rule.
            const TimeTrailCourse& course = level.tasks[i].task;
            EXPECT_TRUE(standsOn(course.beginWaypoint.position, true))
                << "level " << level.targetLvl << " task " << i << " start";
            for (std::size_t g = 0; g < course.checkpoints.size(); ++g)
                EXPECT_TRUE(standsOn(course.checkpoints[g].position, true))
                    << "level " << level.targetLvl << " task " << i << " gate " << g;
        }
}

TEST_F(QuestContent, EveryLevelHasOpenTasksOnAFreshSaveAndOnceTheLevelBeforeIsWon) {
    loadWorld();
    for (QuestType type : AllQuestTypes) {
        std::size_t levels = 0;
        // Finds how many levels this type has by matching the questType stored in the first level
        // of each list.
        everyType(catalogue, [&](const char*, const auto& all) {
            if (!all.empty() && all.front().questType == type) levels = all.size();
        });
        // Each pass wins everything on offer, and that must move the save to the level the next
        // pass expects.
        for (std::size_t level = 1; level <= levels; ++level) {
            ASSERT_EQ(SaveSystem::GetQuestSavesByType(type)->currentLvl, static_cast<int>(level))
                << QuestTypeName(type);
            const std::vector<Quest*> open = markers(type);
            ASSERT_FALSE(open.empty()) << QuestTypeName(type) << " level " << level;
            std::vector<std::int32_t> indices;
            // The indices are copied before any win is saved, because a win changes the placed
            // markers and the Quest pointers collected above may no longer hold.
            for (Quest* quest : open) indices.push_back(quest->questIndex);
            for (std::int32_t index : indices) quests().SaveCompletedLvl(type, index, true, 1);
        }
        EXPECT_TRUE(markers(type).empty()) << QuestTypeName(type) << ": past the last level nothing more is offered";
        // Winning the last level still advances the number, so a type with three levels ends at 4
        // with no markers.
        EXPECT_EQ(SaveSystem::GetQuestSavesByType(type)->currentLvl, static_cast<int>(levels) + 1);
    }
}

namespace {

// The message the catalogue stops with when `file` is spoiled, in a copy of the content folder.
std::string faultOf(const std::string& file, const std::function<void(nlohmann::json&)>& spoil) {
    // The content folder is a global setting, so the original is kept here and put back before the
    // temporary copy goes out of scope.
    const std::filesystem::path original = engine::ContentFile::folder();
    TempFolder copy("motoroam-quests");
    std::filesystem::copy(original, copy.path(), std::filesystem::copy_options::recursive);
    nlohmann::json document = nlohmann::json::parse(std::ifstream(copy.path() / file));
    spoil(document);
    // The stream is a temporary that closes at the end of this statement, so the spoiled text is
    // fully written before the catalogue reads it.
    std::ofstream(copy.path() / file) << document.dump();
    engine::ContentFile::setFolder(copy.path());
    // Returned when nothing is thrown, so a fault that goes unnoticed shows up as readable text in
    // the failed comparison.
    std::string message = "the catalogue was read";
    try {
        QuestCatalogue::load();
    } catch (const engine::ContentError& error) {
        // The error's own file field is checked as well as its text, so a fault blamed on another
        // file cannot pass.
        message = error.file() == file ? error.what() : "the fault names " + error.file();
    }
    engine::ContentFile::setFolder(original);
    return message;
}

} // namespace

// The world reads the catalogue before it makes anything, so these faults stop it at start.
TEST_F(QuestContent, AFaultyQuestFileNamesFileLevelAndField) {
    // Levels are counted from 1 in the messages but from 0 in the JSON, while tasks and rewards
    // keep their zero-based index: levels[1].rewards[0] is reported as "level 2: rewards[0]".
    const struct {
        const char* file;
        std::function<void(nlohmann::json&)> spoil;
        const char* fault;
    } cases[] = {
        {"quests/jumpx.json", [](nlohmann::json& j) { j["levels"][1]["rewards"][0].erase("maxDistance"); },
         "content/quests/jumpx.json: level 2: rewards[0].maxDistance is missing"},
        {"quests/timetrial.json",
         [](nlohmann::json& j) { j["levels"][0]["tasks"][2]["checkpoints"] = nlohmann::json::array(); },
         "content/quests/timetrial.json: level 1: tasks[2].checkpoints needs at least one gate"},
        {"quests/speedcamera.json", [](nlohmann::json& j) { j["levels"][2]["rewards"] = nlohmann::json::array(); },
         "content/quests/speedcamera.json: level 3: rewards needs at least one tier"},
        {"quests/driftx.json", [](nlohmann::json& j) { j["levels"][0]["reward"] = "lots"; },
         "content/quests/driftx.json: level 1: reward must be a whole number"},
        {"quests/streetx.json", [](nlohmann::json& j) { j["levels"][1]["tasks"] = nlohmann::json::array(); },
         "content/quests/streetx.json: level 2: tasks needs at least one task"},
    };
    // Each case spoils a new copy, so one fault cannot hide the next.
    for (const auto& c : cases) EXPECT_EQ(faultOf(c.file, c.spoil), c.fault);
}
