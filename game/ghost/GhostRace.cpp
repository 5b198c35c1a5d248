/*
 * Runs a replay of the kept run and a recording of the new one on a single clock, elapsed_. Join
 * loads the kept run and builds its bike; Advance then moves the clock and uses the new value for
 * both the recorded pose and the ghost's place. Reached compares that clock with the kept run's
 * splits, and Finish settles the race, after which all three calls do nothing.
 */
#include "game/ghost/GhostRace.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "game/core/GameManager.h"
#include "game/garage/BikeSettings.h"
#include "game/ghost/GhostBike.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostGap.h"
#include "game/riding/BikeControl.h"

namespace {

std::int32_t bikeIndexOf(const BikeControl& bike) {
    const auto* settings = bike.getComponent<BikeSettings>();
    return settings && settings->bikeData ? settings->bikeData->bikeIndex : 0;
}

} // namespace

std::filesystem::path GhostRace::FileOf(const std::filesystem::path& data, QuestType type, std::int32_t task) {
    return data / kFolder / (QuestTypeName(type) + "-" + std::to_string(task) + ".json");
}

GhostRace& GhostRace::Join(engine::GameObject& course, QuestType type, std::int32_t task) {
    auto& race = course.addComponent<GhostRace>();
    if (auto* manager = engine::findObjectOfType<GameManager>()) race.rider_ = manager->currentBike;
    if (const engine::PreferenceStore* store = engine::ServiceRegistry::current().findPreferences()) {
        race.file_ = FileOf(store->filePath().parent_path(), type, task);
        race.mayWrite_ = store->ownsFolder();
        race.best_ = GhostFile::Read(*race.file_);
    }
    if (race.best_) {
        race.ghostBike_ = GhostBike::Build(course.scene(), &course.transform(), race.best_->bikeIndex);
        // The clock is still at 0 here, so the ghost waits at its first sample until the start
        // signal.
        race.placeGhost();
        GhostGap::Of(course.scene()); // made now, not in the frame of the first checkpoint
    }
    return race;
}

GhostPose GhostRace::riderPose() const {
    const engine::Transform* body = rider_ ? rider_->bikeSetting.MainBody.get() : nullptr;
    if (!body) return {};
    return {body->position(), body->rotation()};
}

void GhostRace::placeGhost() {
    if (!ghostBike_ || !best_) return;
    const GhostPose pose = best_->PoseAt(elapsed_);
    ghostBike_->transform().setPositionAndRotation(pose.position, pose.rotation);
}

void GhostRace::Advance(float seconds) {
    if (finished_) return;
    // The pose before the clock first moves becomes sample 0. Without it the recorder would take
    // the pose at the end of the first frame for the start.
    if (elapsed_ == 0.0f) recorder_.Record(0.0f, riderPose());
    elapsed_ += seconds;
    recorder_.Record(elapsed_, riderPose());
    placeGhost();
}

void GhostRace::Reached(std::int32_t progress) {
    if (finished_) return;
    recorder_.Split(progress, elapsed_);
    // The kept run may never have come this far; the split is still noted, but no gap is shown.
    const std::optional<float> ghostTime = best_ ? best_->TimeTo(progress) : std::nullopt;
    if (!ghostTime) return;
    // Positive is behind: 12.5 s against the ghost's 11.7 s gives +0.8.
    lastGap_ = elapsed_ - *ghostTime;
    GhostGap::Of(gameObject().scene()).Show(*lastGap_);
}

void GhostRace::Finish(bool won) {
    if (finished_) return;
    finished_ = true;
    if (ghostBike_) ghostBike_->setActive(false);
    if (!won || !file_ || !mayWrite_ || elapsed_ <= 0.0f) return;
    // An equal time does not replace the kept run.
    if (best_ && best_->time <= elapsed_) return;
    if (recorder_.Overflowed()) {
        engine::Log::info("ghost: the run went on longer than a ghost keeps; the kept one stays");
        return;
    }
    const GhostRun run = recorder_.Finish(elapsed_, rider_ ? bikeIndexOf(*rider_) : 0);
    // best_ changes only once the file is written, so a failed write leaves the kept run in both
    // places.
    if (GhostFile::Write(*file_, run)) best_ = run;
}

std::optional<glm::vec3> GhostRace::ghostPosition() const {
    if (!ghostBike_ || !ghostBike_->activeInHierarchy()) return std::nullopt;
    return ghostBike_->transform().position();
}
