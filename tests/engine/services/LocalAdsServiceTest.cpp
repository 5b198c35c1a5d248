// The local video back-end on its own clock, as the SDK it stands for behaves: when a video is
// ready, what a show sends when watched, skipped or failing, and how the answers change that.
#include "engine/services/LocalAdsService.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using Answer = LocalAdsService::Answer;

namespace {

// Each callback writes one word or phrase into `heard` in order of arrival, so a test compares a
// whole sequence of events at once, and a missing, extra or misplaced event fails it.
class LocalAds : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting a sink hands back the one before it, which is kept so that TearDown can restore
        // it for the tests that follow.
        previousSink_ = Log::setSink([](LogLevel, const std::string&) {});
        Log::setQuiet(true);
        AdsService::Events events;
        events.opened = [this] { heard.push_back("opened"); };
        events.started = [this] { heard.push_back("started"); };
        events.ended = [this] { heard.push_back("ended"); };
        events.closed = [this] { heard.push_back("closed"); };
        events.availabilityChanged = [this](bool available) { heard.push_back(available ? "ready" : "gone"); };
        events.rewarded = [this](const std::string& placement) { heard.push_back("rewarded " + placement); };
        events.showFailed = [this](const std::string& error) { heard.push_back("failed: " + error); };
        ads.init("85460dcd"); // no engine runs: no card, the clock is advanced by hand
        ads.setEvents(events);
    }
    void TearDown() override {
        Log::setQuiet(false);
        Log::setSink(std::move(previousSink_));
    }
    // Real seconds in frames of 1/60 s, as the card's player gives them.
    void wait(float seconds) {
        // The time given is rounded up to whole frames, so a wait may run over by up to about
        // 0.017 s. The tests therefore keep a margin of 0.05 to 0.2 s around a limit they check
        // from both sides.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) ads.advance(1.0f / 60.0f);
    }
    // Handing the list over also empties it, so the next call returns only what was heard since
    // this one.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    LocalAdsService ads;
    std::vector<std::string> heard;

private:
    Log::Sink previousSink_;
};

} // namespace

TEST_F(LocalAds, AVideoIsReadyAShortWhileAfterStartAndAgainAWhileAfterEachOneShown) {
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    // The two waits bracket the load time: the first stops 0.1 s short of it, more than the frame
    // rounding can make up, and the next 0.2 s carry the clock past it.
    wait(LocalAdsService::kFirstLoadSeconds - 0.1f);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    wait(0.2f);
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
    EXPECT_EQ(take(), std::vector<std::string>{"ready"});

    ads.showRewardedVideo("Double_REWARD");
    EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "the one loaded is being shown";
    wait(LocalAdsService::kVideoSeconds + 0.05f);
    EXPECT_FALSE(ads.playing());
    // "gone" comes first: the loaded video stops being available before the show reports that it
    // opened.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"gone", "opened", "started", "ended", "rewarded Double_REWARD", "closed"}));
    // The reload is counted from the end of the video, not from the show. That end lies at most
    // about 0.07 s back by now, so a wait 0.1 s short of the reload time still finds nothing
    // loaded.
    wait(LocalAdsService::kReloadSeconds - 0.1f);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    wait(0.2f);
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
}

TEST_F(LocalAds, EachAnswerGivesWhatTheSdkWouldSend) {
    // Each row leaves out the availability events. Skip differs from Ready by lacking both "ended"
    // and the reward, though the video still opens and closes, and the two failures never open
    // anything.
    const struct {
        Answer answer;
        std::vector<std::string> sent;
    } cases[] = {
        {Answer::Ready, {"opened", "started", "ended", "rewarded GetFreeCoins_REWARD", "closed"}},
        {Answer::Skip, {"opened", "started", "closed"}},
        {Answer::Fail, {"failed: the video could not be shown"}},
        {Answer::None, {"failed: no video ready"}},
    };
    // One service goes through all the rows, so each answer must also take effect on the state the
    // previous show left, without waiting for a reload.
    for (const auto& [answer, sent] : cases) {
        ads.setAnswer(answer);
        EXPECT_EQ(ads.isRewardedVideoAvailable(), answer != Answer::None) << "ready at once, or never";
        // Drops whatever the change of answer sent, so that `got` holds the events of this show
        // alone.
        take();
        ads.showRewardedVideo("GetFreeCoins_REWARD");
        wait(LocalAdsService::kVideoSeconds + 0.05f);
        std::vector<std::string> got = take();
        std::erase_if(got, [](const std::string& event) { return event == "ready" || event == "gone"; });
        EXPECT_EQ(got, sent) << static_cast<int>(answer);
    }
}

TEST_F(LocalAds, TheCloseButtonBeforeTheEndPaysNothingAndASecondShowWhilePlayingFails) {
    ads.setAnswer(Answer::Ready);
    take();
    ads.showRewardedVideo("Double_REWARD");
    // The second show is refused without disturbing the first: the placement playing stays
    // "Double_REWARD", and the refusal is reported through showFailed.
    ads.showRewardedVideo("GetFreeCoins_REWARD");
    wait(1.0f);
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_TRUE(ads.playing());
    EXPECT_EQ(ads.playing()->placementName, "Double_REWARD");
    ads.closeVideo();
    ads.closeVideo(); // nothing left to close
    // A single "closed" for two calls shows that closing with nothing playing sends no event.
    // Neither "ended" nor a reward appears, as only one second of the video was watched.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"gone", "opened", "started", "failed: a video is already showing", "closed"}));
}

TEST_F(LocalAds, APausedApplicationStopsTheVideoClockAndNoneStopsLoading) {
    ads.setAnswer(Answer::Ready);
    ads.showRewardedVideo("Double_REWARD");
    ads.setPaused(true);
    // Twice the video's length goes by, enough to end it if the clock were still running.
    wait(2.0f * LocalAdsService::kVideoSeconds);
    ASSERT_TRUE(ads.playing()) << "in the background the video waits";
    ads.setPaused(false);
    ads.setAnswer(Answer::None); // taken while one shows: that one plays to its end
    // The pause came before the first frame, so none of the video had played and its full length
    // is still needed here.
    wait(LocalAdsService::kVideoSeconds);
    EXPECT_FALSE(ads.playing());
    // Three reload times without a video show that None holds loading back for as long as it is
    // set; the next answer then makes one available at once, with no wait.
    wait(3.0f * LocalAdsService::kReloadSeconds);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    ads.setAnswer(Answer::Skip);
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
}

TEST_F(LocalAds, AnswersAreReadFromTheirWordsOnly) {
    EXPECT_EQ(LocalAdsService::answerNamed("ready"), Answer::Ready);
    EXPECT_EQ(LocalAdsService::answerNamed("none"), Answer::None);
    EXPECT_EQ(LocalAdsService::answerNamed("fail"), Answer::Fail);
    EXPECT_EQ(LocalAdsService::answerNamed("skip"), Answer::Skip);
    // Words must match exactly: a capital letter, a trailing space, an unknown word or an empty
    // one gives no answer instead of falling back to a default.
    for (const char* word : {"", "Ready", "yes", "ready "}) EXPECT_FALSE(LocalAdsService::answerNamed(word)) << word;
}
