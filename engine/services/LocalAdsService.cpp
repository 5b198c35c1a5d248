/*
 * Imitates a rewarded video back-end with two timers driven by advance(): one runs while a video
 * plays, the other counts down to the next available video. showRewardedVideo() starts a video,
 * and finish() ends it, called from advance() or closeVideo(). Handlers are called directly from
 * within these methods, so they can call back into the service.
 */
#include "engine/services/LocalAdsService.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/LocalVideoPlayer.h"

#include <algorithm>

namespace engine {

std::optional<LocalAdsService::Answer> LocalAdsService::answerNamed(const std::string& word) {
    if (word == "ready") return Answer::Ready;
    if (word == "none") return Answer::None;
    if (word == "fail") return Answer::Fail;
    if (word == "skip") return Answer::Skip;
    return std::nullopt;
}

LocalAdsService::~LocalAdsService() {
    // The player was created with a reference to this service, so it is told before the service
    // goes.
    if (LocalVideoPlayer* player = player_.get()) player->forget();
}

// The key is configuration, not news: the line only says that initialisation happened.
void LocalAdsService::init(const std::string&) {
    Log::info("ads (local): initialised");
    if (!player_ && Engine::exists()) player_ = LocalVideoPlayer::create(*this);
}

void LocalAdsService::showRewardedVideo(const std::string& placementName) {
    // The playing video is tested first because availability is also off while one shows, and the
    // caller would get the wrong reason.
    const char* fault = playing_                  ? kAlreadyShowing
                        : !available_             ? kNoVideoReady
                        : answer_ == Answer::Fail ? kShowFailed
                                                  : nullptr;
    if (fault) {
        Log::info(std::string("ads (local): ") + fault + " for " + placementName);
        if (events_.showFailed) events_.showFailed(fault);
        return;
    }
    Log::info("ads (local): showing a video for " + placementName);
    // Whether the video will be skipped is fixed here; a later setAnswer() does not change the one
    // showing.
    playing_ = Playing{placementName, 0.0f, answer_ != Answer::Skip};
    setAvailable(false);
    if (events_.opened) events_.opened();
    if (events_.started) events_.started();
}

void LocalAdsService::setAnswer(Answer answer) {
    answer_ = answer;
    if (!playing_) setAvailable(answer != Answer::None);
}

void LocalAdsService::advance(float realSeconds) {
    if (paused_ || realSeconds <= 0.0f) return;
    if (playing_) {
        playing_->elapsed += realSeconds;
        // The full length is tested first, so a step that reaches 5 seconds counts as watched even
        // for a video meant to be skipped.
        if (playing_->elapsed >= kVideoSeconds) finish(true);
        else if (!playing_->watchToEnd && playing_->elapsed >= kSkipAfterSeconds) finish(false);
        return;
    }
    if (available_ || answer_ == Answer::None) return;
    // Stopping at zero makes the exact comparison below valid: 0.5 left less 0.6 gives 0.
    loadLeft_ = std::max(0.0f, loadLeft_ - realSeconds);
    if (loadLeft_ == 0.0f) setAvailable(true);
}

void LocalAdsService::closeVideo() {
    if (playing_) finish(playing_->elapsed >= kVideoSeconds);
}

void LocalAdsService::setAvailable(bool available) {
    // Handlers hear of changes only, not of repeated values.
    if (available == available_) return;
    available_ = available;
    if (events_.availabilityChanged) events_.availabilityChanged(available);
}

void LocalAdsService::finish(bool watched) {
    // The state is settled before the events go out: a handler may ask for the next video.
    const std::string placementName = playing_->placementName;
    playing_.reset();
    loadLeft_ = kReloadSeconds;
    Log::info(std::string("ads (local): video ") + (watched ? "watched to the end" : "closed early") + " for " +
              placementName);
    if (watched && events_.ended) events_.ended();
    if (watched && events_.rewarded) events_.rewarded(placementName);
    if (events_.closed) events_.closed();
}

} // namespace engine
