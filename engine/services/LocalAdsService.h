#pragma once
// The desktop stand-in for the advertising SDK, behaving as the real one does: a rewarded video
// becomes available a short while after start and again a while after each one shown; showing one
// puts a full-screen card up (LocalVideoPlayer) that counts down and can be closed. Watched to the
// end it sends opened, started, ended, rewarded and closed; closed early, opened, started and
// closed. Its clock is real time, advanced by the card's player each frame, and stands still
// while the application is paused. How it answers the next requests can be set (the script verb
// `ads ready|none|fail|skip`); every request is logged.
#include "engine/core/Handle.h"
#include "engine/services/AdsService.h"

#include <optional>

namespace engine {

class LocalVideoPlayer;

class LocalAdsService : public AdsService {
public:
    enum class Answer {
        Ready, // a video is ready now, is shown and watched to the end
        None,  // no video is ready
        Fail,  // a video seems ready, but showing it fails
        Skip,  // a video is shown and closed before its end
    };
    struct Playing {
        std::string placementName;
        float elapsed = 0.0f;
        bool watchToEnd = true;
    };

    static constexpr float kFirstLoadSeconds = 2.0f; // from start until the first video is ready
    static constexpr float kReloadSeconds = 3.0f;    // from one video's end until the next is ready
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kSkipAfterSeconds = 2.0f; // when a skipped video is closed
    static constexpr const char* kNoVideoReady = "no video ready";
    static constexpr const char* kAlreadyShowing = "a video is already showing";
    static constexpr const char* kShowFailed = "the video could not be shown";

    // "ready", "none", "fail" or "skip"; nothing for any other word.
    static std::optional<Answer> answerNamed(const std::string& word);

    ~LocalAdsService() override;

    // Logs, and in a running engine puts up the (hidden) card that shows the videos.
    void init(const std::string& appKey) override;
    void setEvents(Events events) override { events_ = std::move(events); }
    bool isRewardedVideoAvailable() const override { return available_; }
    void showRewardedVideo(const std::string& placementName) override;
    void setPaused(bool paused) override { paused_ = paused; }

    // Ready, fail and skip make a video available at once when none is showing; none takes it away.
    void setAnswer(Answer answer);
    Answer answer() const { return answer_; }
    // Real seconds go by: videos load, a showing one plays on, ends or is skipped.
    void advance(float realSeconds);
    // The player's close button: before the end the video pays nothing.
    void closeVideo();
    const std::optional<Playing>& playing() const { return playing_; }

private:
    void setAvailable(bool available);
    void finish(bool watched);

    Events events_;
    Answer answer_ = Answer::Ready;
    bool available_ = false;
    bool paused_ = false;
    float loadLeft_ = kFirstLoadSeconds;
    std::optional<Playing> playing_;
    Handle<LocalVideoPlayer> player_;
};

} // namespace engine
