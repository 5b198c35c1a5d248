#pragma once
// The race against the best run of a course. It stands on the course: the kept run, when there is
// one, is replayed as a see-through bike from the start signal on, and each checkpoint shows the
// gap to it; meanwhile the rider's own run is recorded, and a win in less time than the kept run
// takes its place in the data folder. The course tells it the clock, the checkpoints and the end.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ghost/GhostRecorder.h"
#include "game/save/QuestType.h"

#include <filesystem>
#include <optional>

class BikeControl;

class GhostRace : public engine::Component {
public:
    static constexpr const char* kFolder = "ghosts"; // in the data folder

    // The race of task `task` of `type`, put on `course`. A task keeps its position through the
    // levels (each level adds its tasks after those before), so the position names its course.
    static GhostRace& Join(engine::GameObject& course, QuestType type, std::int32_t task);
    // The file a course's best run is kept in, in the data folder `data`.
    static std::filesystem::path FileOf(const std::filesystem::path& data, QuestType type, std::int32_t task);

    // The course's clock ran `seconds` further since the start signal.
    void Advance(float seconds);
    // The rider reached `progress` (gates passed, points collected): noted, and the gap shown.
    void Reached(std::int32_t progress);
    // The run is settled; a win faster than the kept run (or the first) is kept.
    void Finish(bool won);

    const std::optional<GhostRun>& best() const { return best_; }
    engine::GameObject* ghostBike() const { return ghostBike_.get(); }
    // Where the ghost bike stands; nothing when there is no ghost to show.
    std::optional<glm::vec3> ghostPosition() const;
    std::optional<float> lastGap() const { return lastGap_; }
    float elapsed() const { return elapsed_; }

private:
    GhostPose riderPose() const;
    void placeGhost();

    std::optional<std::filesystem::path> file_; // none without a data folder to keep it in
    bool mayWrite_ = false;                     // another instance of the game owns the folder
    std::optional<GhostRun> best_;
    engine::Handle<engine::GameObject> ghostBike_;
    engine::Handle<BikeControl> rider_;
    GhostRecorder recorder_;
    float elapsed_ = 0.0f;
    std::optional<float> lastGap_;
    bool finished_ = false;
};
