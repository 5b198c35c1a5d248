// The rate-us dialog on the real garage: when the garage offers it, what a rating and a refusal
// store, the store page opened through the address opener, and its closing.
#include "game/ui/RateUsMenu.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/PrefKeys.h"
#include "support/GarageFixture.h"

#include <algorithm>

// The preferences are written before the garage is entered, because the offer is decided on the
// way in. Address openings are observed through the log lines.
class RateUs : public GarageFixture {
protected:
    // Found again on each call, since entering the garage again builds a new dialog.
    RateUsMenu& dialog() { return *engine::findObjectOfType<UIManager>()->rateUs; }
    // Looks for the line that the address opener logs. It is a substring search, so a longer
    // address that begins with this one would match as well.
    bool opened(const std::string& address) {
        return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find("open address (local): " + address) != std::string::npos;
        });
    }
    // For the tests that expect no opening at all, whatever the address.
    bool anyAddressOpened() {
        return std::any_of(logLines.begin(), logLines.end(),
                           [](const std::string& line) { return line.find("open address") != std::string::npos; });
    }
};

TEST_F(RateUs, TheGarageOffersItAfterTwoLevelsToWhoeverNeitherRatedNorRefused) {
    struct Case {
        int levelsDone;
        int sayNo, userRatedUs; // -1: absent
        bool offered;
    };
    // Two finished levels are the threshold. A stored 0 counts like an absent key, as the case
    // with seven levels shows, while a refusal or a rating of 3 each suffices to hold the dialog
    // back.
    const Case cases[] = {{0, -1, -1, false}, {1, -1, -1, false}, {2, -1, -1, true},
                          {7, 0, 0, true},    {2, 1, -1, false},  {2, -1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelsDone) + " " + std::to_string(c.sayNo) + " " +
                     std::to_string(c.userRatedUs));
        // Clears what the case before stored; its SayNo of 1 would otherwise still block the offer
        // in the next one.
        store->deleteAll();
        store->setInt(PrefKeys::LevelsDone, c.levelsDone);
        // A value of -1 leaves the key out altogether, which is a different state from storing 0.
        if (c.sayNo >= 0) store->setInt(PrefKeys::SayNo, c.sayNo);
        if (c.userRatedUs >= 0) store->setInt(PrefKeys::UserRatedUs, c.userRatedUs);
        enterGarage();
        EXPECT_EQ(shown("rateUs"), c.offered);
        EXPECT_EQ(dialog().LevelsEnter(), c.levelsDone);
    }
}

TEST_F(RateUs, FourStarsOpenTheStorePageAndTheDialogNeverComesBack) {
    store->setInt(PrefKeys::LevelsDone, 2);
    enterGarage();
    ASSERT_TRUE(shown("rateUs"));
    press("RateStar:4");
    EXPECT_EQ(dialog().currentStars, 4);
    // Stars are indexed from 0: a rating of 4 fills indices 0 to 3 and leaves index 4 empty.
    EXPECT_EQ(dialog().stars[3]->sprite(), dialog().star_full.sprite);
    EXPECT_EQ(dialog().stars[3]->color(), dialog().star_full.color);
    EXPECT_EQ(dialog().stars[4]->color(), dialog().star_null.color);
    press("RateUsYes");
    EXPECT_EQ(store->getInt(PrefKeys::UserRatedUs, -1), 4);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->getInt(PrefKeys::RateUs, -1), 0);
    EXPECT_EQ(store->getInt(PrefKeys::RateUsAppStore, -1), 1);
    EXPECT_TRUE(opened(dialog().googlePlayLink));
    EXPECT_NE(dialog().googlePlayLink, "");
    runFrames(20); // 0.4 s: still closing
    EXPECT_TRUE(shown("rateUs"));
    // Ten more frames of 0.02 s make 0.6 s in total, so the closing must end somewhere between 0.4
    // and 0.6 s.
    runFrames(10);
    EXPECT_FALSE(shown("rateUs"));
    // Disabled, its stars read empty and take no presses.
    for (const auto& star : dialog().stars) {
        EXPECT_EQ(star->color(), dialog().star_null.color);
        EXPECT_FALSE(star->raycastTarget());
    }
    // Closing empties only the drawn stars; the chosen rating itself is kept.
    EXPECT_EQ(dialog().currentStars, 4);

    enterGarage();
    EXPECT_FALSE(shown("rateUs"));
}

TEST_F(RateUs, ThreeStarsAreRememberedWithoutTheStorePage) {
    store->setInt(PrefKeys::LevelsDone, 3);
    enterGarage();
    // One star below the rating that opened the store page in the test above: the rating is still
    // stored, but neither of the other two keys is written.
    press("RateStar:3");
    press("RateUsYes");
    EXPECT_EQ(store->getInt(PrefKeys::UserRatedUs, -1), 3);
    EXPECT_FALSE(store->hasKey(PrefKeys::RateUsAppStore));
    EXPECT_FALSE(store->hasKey(PrefKeys::RateUs));
    EXPECT_FALSE(anyAddressOpened());
    runFrames(30);
    EXPECT_FALSE(shown("rateUs"));
}

TEST_F(RateUs, ConfirmingWithoutAStarDoesNothingAndARefusalIsFinal) {
    store->setInt(PrefKeys::LevelsDone, 2);
    enterGarage();
    press("RateUsYes");
    // Thirty frames are enough for a closing dialog to vanish, so one still shown here never began
    // to close.
    runFrames(30);
    EXPECT_TRUE(shown("rateUs")) << "no star, no answer";
    EXPECT_FALSE(store->hasKey(PrefKeys::UserRatedUs));

    press("RateUsNo");
    EXPECT_EQ(store->getInt(PrefKeys::SayNo, -1), 1);
    EXPECT_EQ(store->getInt(PrefKeys::RateUs, -1), 0);
    EXPECT_FALSE(anyAddressOpened());
    runFrames(30);
    EXPECT_FALSE(shown("rateUs"));
    enterGarage();
    EXPECT_FALSE(shown("rateUs")) << "refused, though never rated";
}
