// Rewarded videos through the real world scene and the local video back-end: the doubled win, the
// free-coin spots, the time scale while a video plays, and what is (not) paid when no video is
// ready, one is skipped or showing it fails.
#include "../quests/QuestWorld.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/LocalAdsService.h"
#include "engine/ui/Button.h"
#include "game/garage/UIManager.h"
#include "game/save/PrefKeys.h"
#include "game/services/Ads_Manager.h"
#include "game/services/FreeCoinSpotsBuilder.h"
#include "game/services/GetFreeCoinsEvent.h"

using Answer = engine::LocalAdsService::Answer;

// Each test fixes in advance how the local back-end will answer, asks for a video through the
// interface, the manager or a spot, and then compares money, time scale and panels. Rewards come
// back through the events of Ads_Manager, which some tests call by hand to try orders the local
// back-end doesn't produce on request.
class RewardedVideos : public QuestWorld {
protected:
    // The cast to a reference throws if another back-end is installed, so a test can't go on with
    // answers that nothing listens to.
    engine::LocalAdsService& videos() { return dynamic_cast<engine::LocalAdsService&>(services->ads()); }
    void answer(Answer given) {
        Ads_Manager::Instance(); // as the launch scene makes it
        videos().setAnswer(given);
    }
    // Long enough for any video to end, in real time as the card's clock runs.
    void watch() { runFrames(static_cast<int>(engine::LocalAdsService::kVideoSeconds / 0.02f) + 10); }
    float timeScale() { return engine->time().timeScale(); }
    // The first object of that name decides, even if it is hidden. False also when there is none,
    // or when a parent is switched off.
    bool shown(const char* name) {
        for (engine::Scene* scene : engine->scenes().loadedScenes())
            for (engine::GameObject* object : scene->objects())
                if (object->name() == name) return object->activeInHierarchy();
        return false;
    }
    bool doubleButtonLive() { return ui().doubleRewardButton->getComponent<engine::Button>()->interactable(); }
    std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    // Completes a challenge without riding it. This pays the reward and shows the win panel, and
    // the amount is read back afterwards because it is set by that call.
    std::int32_t win(std::int32_t task = 0) {
        quests().SaveCompletedLvl(QuestType::TimeTrial, task, true, 0);
        return quests().lastReward;
    }
    std::vector<GetFreeCoinsEvent*> spots() { return engine::findObjectsOfType<GetFreeCoinsEvent>(); }
    // Which spots pay cash and which gold is drawn per world, so a test can't count on finding the
    // kind it needs. The world must have at least one spot.
    GetFreeCoinsEvent& spotOfKind(bool cash) {
        for (GetFreeCoinsEvent* spot : spots())
            if (spot->isCashReward == cash) return *spot;
        spots().front()->isCashReward = cash; // the draw gave this world only the other kind
        return *spots().front();
    }
    void rideInto(GetFreeCoinsEvent& spot) { moveBike(spot.transform().position()); }
    // In a fresh world with the back-end answering `given`: the bike rides into a spot of the kind
    // and presses the offer's watch button.
    GetFreeCoinsEvent& pressWatchAtSpot(Answer given, bool cash) {
        loadWorld();
        answer(given);
        // Looked up after the load, because the spot belongs to the new world.
        GetFreeCoinsEvent& spot = spotOfKind(cash);
        rideInto(spot);
        ui().OnPressShowAddForRewardButton();
        return spot;
    }
};

// With a win of R the money goes from R to 2R, while the level counters stay at 1: the video adds
// money but must not complete the level again.
TEST_F(RewardedVideos, AWatchedDoubleVideoPaysTheWinOnceMoreShowsItDoubledAndCountsTheWinOnce) {
    loadWorld();
    answer(Answer::Ready);
    const std::int32_t reward = win();
    ASSERT_GT(reward, 0);
    ASSERT_EQ(cash(), reward);
    ui().DoubleReward();
    runFrames(1);
    EXPECT_TRUE(shown("videoCard"));
    EXPECT_EQ(timeScale(), 0.0f) << "the ride stops while the video plays";
    watch();
    EXPECT_FALSE(shown("videoCard"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(cash(), 2 * reward);
    EXPECT_EQ(ui().rewardWinLable->text(), std::to_string(2 * reward));
    EXPECT_TRUE(ui().winPanel->activeSelf());
    EXPECT_TRUE(ui().doubleRewarded);
    EXPECT_FALSE(doubleButtonLive());
    EXPECT_EQ(store->getInt(PrefKeys::LevelsDone), 1) << "one win, however it was paid";
    EXPECT_EQ(store->getInt(PrefKeys::LvlProgression), 1);

    ui().DoubleReward(); // pressed again: nothing more
    watch();
    EXPECT_EQ(cash(), 2 * reward);
    // A new win makes the button live again. The total is 2 * reward + next, so the earlier
    // doubling isn't carried over to this win.
    const std::int32_t next = win(1);
    EXPECT_TRUE(doubleButtonLive()) << "the next win may be doubled again";
    EXPECT_EQ(cash(), 2 * reward + next);
}

// The payment hangs on a pending request, not on the event itself: an event before the request
// pays nothing, and of two after it the first uses the request up.
TEST_F(RewardedVideos, ADoubleRewardedEventToldTwiceOrUnaskedPaysOnce) {
    loadWorld();
    answer(Answer::Ready);
    const std::int32_t reward = win();
    Ads_Manager& ads = Ads_Manager::Instance();
    ads.RewardedVideoAdRewardedEvent(Ads_Manager::kDoubleReward); // no video was asked for
    EXPECT_EQ(cash(), reward);
    ui().DoubleReward();
    ads.RewardedVideoAdRewardedEvent(Ads_Manager::kDoubleReward);
    ads.RewardedVideoAdRewardedEvent(Ads_Manager::kDoubleReward);
    EXPECT_EQ(cash(), 2 * reward);
}

TEST_F(RewardedVideos, ASkippedOrFailingDoubleVideoPaysNothingAndTheGameRunsOn) {
    for (Answer given : {Answer::Skip, Answer::Fail, Answer::None}) {
        SCOPED_TRACE(static_cast<int>(given));
        loadWorld();
        answer(given);
        // Read afresh in each round, so the comparison doesn't depend on what the earlier rounds
        // left in the save.
        const std::int32_t before = cash();
        const std::int32_t reward = win();
        ui().DoubleReward();
        watch();
        EXPECT_EQ(cash(), before + reward);
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(doubleButtonLive());
        EXPECT_EQ(ui().rewardWinLable->text(), std::to_string(reward));
    }
}

TEST_F(RewardedVideos, TheCardsCloseButtonBeforeTheEndPaysNothingAndLetsTheGameRunOn) {
    loadWorld();
    answer(Answer::Ready);
    const std::int32_t reward = win();
    ui().DoubleReward();
    runFrames(50);
    engine::Button* close = nullptr;
    // Found by its object's name, as the scenes hold many buttons.
    for (engine::Button* button : engine::findObjectsOfType<engine::Button>())
        if (button->gameObject().name() == "CloseVideo") close = button;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->acceptsInput()) << "on the card, over the ride";
    close->click();
    runFrames(1);
    EXPECT_FALSE(shown("videoCard"));
    EXPECT_EQ(timeScale(), 1.0f);
    // Runs on past the time the video would have ended, to show that no late reward arrives from
    // the closed card.
    watch();
    EXPECT_EQ(cash(), reward);
    EXPECT_TRUE(doubleButtonLive());
}

TEST_F(RewardedVideos, ThePauseKeyWaitsWhileAVideoPlays) {
    loadWorld();
    answer(Answer::Ready);
    win();
    ui().DoubleReward();
    runFrames(5);
    // Press and release go into separate frames, so the press is seen for a whole frame.
    engine->input().queueKey("Escape", true);
    runFrames(1);
    engine->input().queueKey("Escape", false);
    runFrames(1);
    EXPECT_FALSE(ui().pousePanel->activeSelf());
    EXPECT_EQ(timeScale(), 0.0f) << "the video holds the game still";
    watch();
    // The key press is dropped, not kept for later: a pause opened after the video would leave the
    // time scale at 0.
    EXPECT_EQ(timeScale(), 1.0f);
}

// Closing a video must bring back the time scale found when it opened, not a fixed 1. Here that
// was 0, and only ResumeMenu sets the game going.
TEST_F(RewardedVideos, AVideoClosedWhileThePauseMenuIsUpLeavesTheGamePaused) {
    loadWorld();
    answer(Answer::Ready);
    win();
    ui().EnableDisablePouseMenu(true);
    ui().DoubleReward();
    watch();
    EXPECT_EQ(timeScale(), 0.0f) << "paused before the video, paused after it";
    ui().ResumeMenu();
    EXPECT_EQ(timeScale(), 1.0f);

    answer(Answer::Fail);
    ui().EnableDisablePouseMenu(true);
    // Asked of the manager directly, since this win has already been doubled and the button would
    // ask for nothing.
    Ads_Manager::Instance().ShowRewardVideo(Ads_Manager::kDoubleReward);
    EXPECT_EQ(timeScale(), 0.0f) << "a failed show does not unpause";
}

TEST_F(RewardedVideos, AFreeCoinSpotPaysItsKindOnceAndIsGoneForGoodAlsoAfterReloadingTheWorld) {
    const struct {
        bool cash;
        std::int32_t dollars, gold;
    } kinds[] = {{true, Ads_Manager::kFreeCash, 0}, {false, 0, Ads_Manager::kFreeGold}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.cash ? "cash" : "gold");
        loadWorld();
        answer(Answer::Ready);
        const std::int32_t dollars = cash(), coins = gold();
        GetFreeCoinsEvent& spot = spotOfKind(kind.cash);
        // Copied out, because the spot goes with its world at the second load and its index is
        // still needed there.
        const std::int32_t index = spot.index;
        EXPECT_EQ(spot.rewardText->text, kind.cash ? "+ 500" : "+ 1");
        // Icon 0 stands for cash and icon 1 for gold, and one of them is showing.
        EXPECT_TRUE(spot.cashIcons[kind.cash ? 0 : 1]->activeSelf());
        EXPECT_FALSE(spot.cashIcons[kind.cash ? 1 : 0]->activeSelf());
        rideInto(spot);
        ASSERT_TRUE(ui().getFreeCoinsPanel->activeSelf());
        EXPECT_EQ(ui().freeCoinsEvent.get(), &spot);
        ui().OnPressShowAddForRewardButton();
        EXPECT_FALSE(ui().getFreeCoinsPanel->activeSelf());
        watch();
        EXPECT_EQ(cash(), dollars + kind.dollars);
        EXPECT_EQ(gold(), coins + kind.gold);
        // Used here as a question: true for an index already taken. Asking doesn't take it, as the
        // test below gets false twice for one spot.
        EXPECT_TRUE(SaveSystem::AddCheckpointRewarded(index));
        EXPECT_FALSE(spot.gameObject().activeSelf());

        loadWorld();
        for (GetFreeCoinsEvent* left : spots()) EXPECT_NE(left->index, index) << "taken for good";
    }
}

// A spot is used up by a paid reward, not by an attempt. One spot goes through all three answers
// here, so each round also shows that the one before left it free.
TEST_F(RewardedVideos, WithNoVideoReadyTheSpotStaysOfferedAndSaysSoAndASkippedOrFailedVideoTakesNothing) {
    GetFreeCoinsEvent& spot = pressWatchAtSpot(Answer::None, true);
    EXPECT_TRUE(ui().getFreeCoinsPanel->activeSelf());
    EXPECT_TRUE(ui().freeCoinsNotice->activeSelf());
    EXPECT_TRUE(spot.gameObject().activeSelf());
    EXPECT_FALSE(SaveSystem::AddCheckpointRewarded(spot.index));

    for (Answer given : {Answer::Skip, Answer::Fail}) {
        SCOPED_TRACE(given == Answer::Skip ? "skipped" : "failed");
        answer(given);
        ui().OnPressShowAddForRewardButton();
        // A skipped video plays before it is given up; a show that fails is answered at once.
        EXPECT_EQ(ui().getFreeCoinsPanel->activeSelf(), given == Answer::Fail);
        watch();
        // The save started without money, so anything above 0 would be a reward paid by mistake.
        EXPECT_EQ(cash(), 0);
        EXPECT_TRUE(spot.gameObject().activeSelf());
        EXPECT_FALSE(SaveSystem::AddCheckpointRewarded(spot.index));
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(ui().getFreeCoinsPanel->activeSelf()) << "still standing in the spot: offered again";
        EXPECT_EQ(ui().freeCoinsEvent.get(), &spot);
    }
}

TEST_F(RewardedVideos, ARewardedEventAfterTheClosedOneStillPaysTheSpotOnceAndClosesItsOffer) {
    // No frames are run afterwards: the events are told by hand while the video is still open,
    // which fixes their order.
    GetFreeCoinsEvent& spot = pressWatchAtSpot(Answer::Ready, true);
    Ads_Manager& ads = Ads_Manager::Instance();
    ads.RewardedVideoAdClosedEvent(); // some SDKs close first, then reward
    EXPECT_TRUE(ui().getFreeCoinsPanel->activeSelf());
    ads.RewardedVideoAdRewardedEvent(Ads_Manager::kFreeCoins);
    ads.RewardedVideoAdRewardedEvent(Ads_Manager::kFreeCoins); // told twice: paid once
    EXPECT_EQ(cash(), Ads_Manager::kFreeCash);
    EXPECT_FALSE(ui().getFreeCoinsPanel->activeSelf());
    EXPECT_FALSE(spot.gameObject().activeSelf());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().rewardCheckpointsSaves.size(), 1u);
}

// A skipped gold offer followed by a doubled win. If the gold request outlived its video, the next
// rewarded event would pay a coin as well as the win.
TEST_F(RewardedVideos, AFreeCoinsKindLeftByASkippedVideoIsNotPaidByTheNextVideo) {
    GetFreeCoinsEvent& spot = pressWatchAtSpot(Answer::Skip, false);
    watch();
    const std::int32_t reward = win();
    answer(Answer::Ready);
    ui().DoubleReward();
    watch();
    EXPECT_EQ(cash(), 2 * reward);
    EXPECT_EQ(gold(), 0) << "the skipped spot's gold stays unpaid";
    EXPECT_TRUE(spot.gameObject().activeSelf());
}

// Taking works by index, not by object: one video hides both spots and leaves a single entry in
// the save.
TEST_F(RewardedVideos, TwoSpotsOfOneIndexShareTheirTakenEntry) {
    loadWorld();
    answer(Answer::Ready);
    engine::Transform& holder = activeScene().createObject("Spots").transform();
    GetFreeCoinsEvent& first = FreeCoinSpotsBuilder::spot(activeScene(), holder, {300.0f, 0.0f, 300.0f}, 42);
    GetFreeCoinsEvent& second = FreeCoinSpotsBuilder::spot(activeScene(), holder, {320.0f, 0.0f, 300.0f}, 42);
    // Lets the new spots start before one of them is asked for a video.
    runFrames(1);
    ASSERT_TRUE(first.ShowRewardVideo());
    watch();
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().rewardCheckpointsSaves.size(), 1u);
}

TEST_F(RewardedVideos, SpotsHideWhileAChallengeRunsAndComeBackAfterItExceptATakenOne) {
    loadWorld();
    answer(Answer::Ready);
    // Kept before the challenge starts, because spots() doesn't find hidden ones and the taken
    // spot must still be reached afterwards.
    const std::vector<GetFreeCoinsEvent*> all = spots();
    ASSERT_EQ(all.size(), 8u) << "two in each region";
    LevelGM::modeIndex = 1;
    ui().EnableDisableQuestPanel(true, QuestType::TimeTrial, 0);
    ui().StartQuestEvent();
    runFrames(1);
    EXPECT_TRUE(spots().empty());
    GetFreeCoinsEvent::RewardTaken(all[0]->index); // taken while hidden, as from a spot of the same index
    // Winning ends the challenge, and the spots return on the next frame: 8 less the one taken is
    // 7.
    win();
    runFrames(1);
    EXPECT_EQ(spots().size(), 7u);
    EXPECT_FALSE(all[0]->gameObject().activeSelf());
}

TEST_F(RewardedVideos, TheGaragesFreeCoinsButtonPaysACashSpotsReward) {
    load("MainGarage");
    runFrames(1);
    answer(Answer::Ready);
    // True asks for the cash kind. No spot is involved, so the money is paid and the list of taken
    // spots stays empty.
    ASSERT_TRUE(Ads_Manager::Instance().ShowFreeCoinsVideo(true));
    watch();
    EXPECT_EQ(cash(), Ads_Manager::kFreeCash);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(engine::findObjectOfType<UIManager>()->currentCurrency_Dollars->text(),
              std::to_string(Ads_Manager::kFreeCash));
    EXPECT_FALSE(engine::findObjectOfType<UI_GamePlayScene>()) << "no ride interface made in the garage";
    EXPECT_TRUE(SaveSystem::CreateOrGetSaves().rewardCheckpointsSaves.empty());
}
