// The bike browser on the real garage turntable: paging, the lock panel and its price, buying,
// choosing and coming back to the chosen bike, and the comparison with the ridden bike.
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/riding/LimitCameraRotation.h"
#include "game/ui/RateUsMenu.h"
#include "support/GarageFixture.h"

class GarageBrowser : public GarageFixture {};

// Goes through the list in both directions across its ends, so index 0 has the last bike as its
// left neighbour.
TEST_F(GarageBrowser, BrowsingWrapsAndShowsEachBikeLockedWithItsPriceAndBaseValues) {
    UIManager& menu = enterGarage();
    EXPECT_EQ(menu.index(), 0);
    EXPECT_FALSE(shown("lockPanel")) << "the ridden bike is owned";
    EXPECT_EQ(textOf("bikeName"), "Scout 125");

    // A step left of index 0 must wrap round and not stop or go negative.
    press("ToggleNextCar:left"); // from the first bike to the last: 250 gold
    EXPECT_EQ(menu.index(), lastBike());
    EXPECT_TRUE(shown("lockPanel"));
    EXPECT_FALSE(shown("controlFunctionsPanel"));
    EXPECT_EQ(textOf("priceForBike"), "250");
    EXPECT_EQ(menu.currentCurrancyImage->sprite(), "gold");
    EXPECT_EQ(textOf("bikeName"), BikeCatalogue::bike(lastBike()).name);
    EXPECT_FALSE(menu.deltaLine) << "the first browse takes the hint away";

    // Two steps: from the last bike to 0, then on to 1, the first one priced in cash.
    press("ToggleNextCar:right"); // and back round to the first
    press("ToggleNextCar:right");
    EXPECT_EQ(menu.index(), 1);
    EXPECT_EQ(textOf("priceForBike"), "15000");
    EXPECT_EQ(menu.currentCurrancyImage->sprite(), "cash");
    // An unowned bike shows its base values, whatever its record held before.
    const BikeEntry& dirt = BikeCatalogue::bike(1);
    // The catalogue keeps base values as whole numbers and the bike's record as floats, hence the
    // casts.
    EXPECT_EQ(dataOf(1).maxSpeed, static_cast<float>(dirt.baseSpeed));
    EXPECT_EQ(menu.comparison.lines[BikeComparison::kOffroad].shown->value(), static_cast<float>(dirt.baseOffroad));

    // Counts the active bikes, because paging that forgot to hide the previous one would leave two
    // on the turntable.
    int shownBikes = 0;
    for (const auto& bike : engine::findObjectOfType<Selector>()->bikeList) shownBikes += bike->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownBikes, 1);
}

// A stored statistic replaces the catalogue's value only when it is above 0. That is decided value
// by value, so one bad number doesn't discard the others.
TEST_F(GarageBrowser, StoredStatisticsReachTheBikesRecordWhenItIsShown) {
    BikeUpgradeStatistics stats;
    stats.speedStat = 150;
    stats.handlingStat = 70;
    stats.offroadStat = 0; // never upgraded: the base value stands
    // Stored as owned but not selected, so the garage still opens on bike 0 and the test has to
    // page to bike 1.
    SaveSystem::SavePurchasedBike(1, false, true, 0, 0, &stats);
    enterGarage();
    press("ToggleNextCar:right");
    EXPECT_EQ(dataOf(1).maxSpeed, 150.0f);
    EXPECT_EQ(dataOf(1).handling, 70.0f);
    EXPECT_EQ(dataOf(1).offroad, static_cast<float>(BikeCatalogue::bike(1).baseOffroad));

    // A damaged save's value below 0 would leave the bike without power: its base value stands,
    // and the store keeps what it holds.
    stats.speedStat = -5;
    SaveSystem::SavePurchasedBike(1, false, true, 0, 0, &stats);
    // The statistics are carried over when a bike comes into view, so the test pages away and
    // back. Saving alone would leave the shown record at 150.
    press("ToggleNextCar:left");
    press("ToggleNextCar:right");
    EXPECT_EQ(dataOf(1).maxSpeed, static_cast<float>(BikeCatalogue::bike(1).baseSpeed));
    EXPECT_EQ(dataOf(1).handling, 70.0f);
    // Falling back to the base value changes what is shown, not what is stored.
    EXPECT_EQ(SaveSystem::GetBikeByIndex(1).bikeStats.speedStat, -5);
}

// Covers both currencies with just enough and with one too little. The currency a bike isn't
// priced in must come through untouched, such as the 777 cash beside a gold purchase.
TEST_F(GarageBrowser, BuyingTakesBothPricesOnlyWhenBothBalancesSuffice) {
    struct Case {
        int browseLeft; // presses of the left arrow from bike 0
        int dollars, gold;
        bool bought;
        int dollarsAfter, goldAfter;
    };
    const int toGold = 1;                                                  // the last bike, 250 gold
    // Going left from 0 reaches index size - n after n presses, so size - 2 presses end on bike 2.
    // With six bikes that is 5, 4, 3, 2: four presses.
    const int toCop = static_cast<int>(BikeCatalogue::bikes().size()) - 2; // bike 2, 30000 cash
    const Case cases[] = {
        {toGold, 777, 300, true, 777, 50},
        {toGold, 100000, 249, false, 100000, 249},
        {toCop, 30000, 0, true, 0, 0},
        {toCop, 29999, 5, false, 29999, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.browseLeft) + " " + std::to_string(c.dollars) + " " + std::to_string(c.gold));
        store->deleteAll();
        // Written before the garage loads, so the scene opens with these balances.
        money(c.dollars, c.gold);
        UIManager& menu = enterGarage();
        for (int i = 0; i < c.browseLeft; ++i) press("ToggleNextCar:left");
        const int bike = menu.index();
        // Taken after the browsing, so the comparison covers the purchase attempt alone.
        const std::string before = store->getString("Saves");
        press("BuyNewBike");
        const ::SaveData saves = SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(saves.currency_dollars, c.dollarsAfter);
        EXPECT_EQ(saves.currency_gold, c.goldAfter);
        EXPECT_EQ(textOf("currentCurrency_Dollars"), std::to_string(c.dollarsAfter));
        EXPECT_EQ(textOf("currentCurrency_Gold"), std::to_string(c.goldAfter));
        EXPECT_EQ(SaveSystem::GetBikeByIndex(bike).purchased, c.bought);
        EXPECT_EQ(shown("lockPanel"), !c.bought);
        EXPECT_EQ(shown("noMoney"), !c.bought);
        if (c.bought) {
            EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, bike);
            // Two bikes are tracked: the save's last selected one, which will be ridden, and the
            // menu's remembered one, which the comparison is measured against. Buying moves the
            // first and not the second.
            EXPECT_EQ(menu.rememberSelectedBike, 0) << "a purchase leaves the comparison's reference";
        } else {
            EXPECT_EQ(store->getString("Saves"), before) << "nothing of the store changes";
        }
    }
}

// A second shortfall during the shake is the awkward case: it must neither end the notice early
// nor shift the place it returns to.
TEST_F(GarageBrowser, TheNoticeShakesInPlaceAndGoesTwoSecondsAfterTheLastShortfall) {
    UIManager& menu = enterGarage();
    press("ToggleNextCar:right");
    // Read before the first press, while the notice is still. Read during the shake, it would be a
    // displaced position.
    const glm::vec3 rest = menu.noMoney->transform().localPosition();
    press("BuyNewBike");
    runFrames(25); // half a second into the shake
    EXPECT_NE(menu.noMoney->transform().localPosition(), rest);
    press("BuyNewBike"); // again while it shakes
    runFrames(70);       // 1.4 s after the second press: shaken out, still shown
    EXPECT_TRUE(shown("noMoney"));
    // Had the second press taken the position in mid-shake as the resting place, the notice would
    // end up beside its spot.
    EXPECT_EQ(menu.noMoney->transform().localPosition(), rest);
    // With the 70 frames above this makes at least 2.1 s since the second press, just past the two
    // seconds.
    runFrames(35);
    EXPECT_FALSE(shown("noMoney"));
}

// Paging to an owned bike is enough to make it the one that is ridden, but the chosen bike changes
// only through SelectBike. GetSelectedBike goes back to the chosen one.
TEST_F(GarageBrowser, ChoosingABikeAndComingBackToTheChosenOne) {
    // Bike 2 is owned without being selected, so the garage opens on bike 0, which counts as the
    // chosen bike.
    SaveSystem::SavePurchasedBike(2, false, true, 0, 0, nullptr);
    UIManager& menu = enterGarage();
    EXPECT_FALSE(shown("SelectBike")) << "the chosen bike needs no choosing";
    press("ToggleNextCar:right"); // bike 1, not owned
    press("ToggleNextCar:right"); // bike 2, owned: browsing to it makes it the ridden one
    EXPECT_FALSE(shown("lockPanel"));
    EXPECT_TRUE(shown("SelectBike"));
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 2);
    EXPECT_EQ(menu.rememberSelectedBike, 0);

    press("GetSelectedBike");
    EXPECT_EQ(menu.index(), 0);
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 0) << "back on the chosen bike, it is ridden again";
    EXPECT_FALSE(shown("SelectBike"));

    press("ToggleNextCar:right");
    press("ToggleNextCar:right");
    // Only now does the remembered bike move from 0 to 2, and the button disappears because shown
    // and chosen are the same again.
    press("SelectBike");
    EXPECT_EQ(menu.rememberSelectedBike, 2);
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 2);
    EXPECT_FALSE(shown("SelectBike"));
    EXPECT_EQ(textOf("speedDiffText"), "0%") << "compared with itself";
}

// The stored index lies five past the last bike. Used as it stands, it would reach outside the
// catalogue.
TEST_F(GarageBrowser, AStoredSelectionOutsideTheCatalogueFallsBackToTheFirstBike) {
    SaveSystem::SavePurchasedBike(lastBike() + 5, true, true, 0, 0, nullptr);
    UIManager& menu = enterGarage();
    EXPECT_EQ(menu.index(), 0);
    EXPECT_EQ(menu.rememberSelectedBike, 0);
    EXPECT_EQ(textOf("bikeName"), "Scout 125");
}

TEST_F(GarageBrowser, ArrowKeysAndASwipeOnTheStripBrowseWhileTheMainMenuIsOpen) {
    UIManager& menu = enterGarage();
    engine::Input& input = engine->input();
    // Down for one frame and up for one, so two taps of the same key are seen as two presses and
    // not as one long hold.
    const auto tap = [&](const char* key) {
        input.queueKey(key, true);
        runFrames(1);
        input.queueKey(key, false);
        runFrames(1);
    };
    tap("Right");
    EXPECT_EQ(menu.index(), 1);
    tap("Left");
    // From bike 1, two taps left lead to 0 and then round to the last bike.
    tap("Left");
    EXPECT_EQ(menu.index(), lastBike());

    const engine::UiRect& strip = *named("bikeSwipeArea").getComponent<engine::UiRect>();
    const glm::vec2 middle = strip.screenRect().center();
    // One touch phase per frame, as a finger would deliver them. A negative distance is a move to
    // the left.
    const auto swipe = [&](glm::vec2 from, float sideways) {
        input.queueTouch(0, from, engine::TouchPhase::Began);
        runFrames(1);
        input.queueTouch(0, from + glm::vec2(sideways, 0), engine::TouchPhase::Moved);
        runFrames(1);
        input.queueTouch(0, from + glm::vec2(sideways, 0), engine::TouchPhase::Ended);
        runFrames(1);
    };
    // The last bike is on show here, so the next one is bike 0: a swipe wraps round like the
    // arrows do.
    swipe(middle, -300.0f); // the finger goes left: the next bike comes in
    EXPECT_EQ(menu.index(), 0);
    swipe(middle, 60.0f); // too short to be a swipe
    EXPECT_EQ(menu.index(), 0);
    // The same 300 units sideways as a swipe that pages on the strip. Where the finger goes down
    // decides what the drag does.
    const glm::vec2 floor = named("SpinArea").getComponent<engine::UiRect>()->screenRect().center();
    input.queueTouch(0, floor, engine::TouchPhase::Began); // on the floor it spins the view instead
    runFrames(1);
    // The camera has taken the touch with id 0 as its own, so the drag that follows belongs to it.
    EXPECT_EQ(engine::findObjectOfType<LimitCameraRotation>()->cameraFingerID, 0);
    input.queueTouch(0, floor + glm::vec2(300, 0), engine::TouchPhase::Moved);
    runFrames(1);
    input.queueTouch(0, floor + glm::vec2(300, 0), engine::TouchPhase::Ended);
    runFrames(1);
    EXPECT_EQ(menu.index(), 0);

    press("EnableDisablePlayPanel");
    tap("Right");
    EXPECT_EQ(menu.index(), 0) << "the play menu keeps the shown bike";
    press("ReturnToMainMenu");
    // Opened by hand on top of the main menu. The main menu being open is therefore not enough to
    // allow browsing; the dialog has to be checked as well.
    menu.rateUs->gameObject().setActive(true);
    tap("Right");
    swipe(middle, -300.0f);
    EXPECT_EQ(menu.index(), 0) << "and so does the rate-us dialog over the main menu";
}

// Writes chosen values into two bikes' records and reads the texts, colours and order of the bars.
// The percentage is the difference relative to the reference bike: 110 against 100 reads +10%, 54
// against 60 reads -10%.
TEST_F(GarageBrowser, TheComparisonReadsPercentagesAgainstTheRiddenBike) {
    struct Case {
        BikeData shown, reference;
        const char* texts[3];
        engine::Color textColor, shownFill, referenceFill;
        // Whether the shown bike's bar lies below the reference's. The better bike's longer bar
        // has to be underneath, so that its end shows past the shorter one.
        bool shownUnderneath;
    };
    // Sets just the three values the comparison uses and leaves the rest of the record at its
    // defaults.
    const auto values = [](float speed, float handling, float offroad) {
        BikeData data;
        data.maxSpeed = speed;
        data.handling = handling;
        data.offroad = offroad;
        return data;
    };
    using C = BikeComparison;
    const Case cases[] = {
        {values(110, 60, 50), values(100, 60, 50), {"+10%", "+0%", "+0%"}, C::kGreen, C::kGreen, C::kYellow, true},
        {values(90, 54, 50), values(100, 60, 50), {"-10%", "-10%", "0%"}, C::kRed, C::kYellow, C::kRed, false},
        // One value better is enough for the green reading; a value that falls short reads red.
        {values(90, 66, 50), values(100, 60, 50), {"-10%", "+10%", "+0%"}, C::kGreen, C::kGreen, C::kYellow, true},
        // A reference of 0 gives no ratio: 100 toward the better bike, 0 when both are 0.
        {values(120, 0, 0), values(0, 0, 10), {"+100%", "+0%", "-100%"}, C::kGreen, C::kGreen, C::kYellow, true},
    };
    UIManager& menu = enterGarage();
    // Bike 1, which isn't on the turntable here, hence the search that includes inactive objects.
    // It must not be the remembered bike, or both sides of the comparison would be one record.
    BikeSettings& shown = *engine::findObjectOfType<Selector>(true)->bikeList[1]->getComponent<BikeSettings>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        *shown.bikeData = c.shown;
        *BikeCatalogue::bike(menu.rememberSelectedBike).data = c.reference;
        // Called directly after both records are written, as the values are changed behind the
        // menu's back and nothing else would refresh it.
        menu.SetupUIForBikeSettings(shown);
        for (std::size_t i = 0; i < menu.comparison.lines.size(); ++i) {
            const BikeComparison::Line& line = menu.comparison.lines[i];
            EXPECT_EQ(line.difference->text(), c.texts[i]) << i;
            // The sign is the test: "+0%" and "0%" are not shortfalls. An equal value reads "+0%"
            // when another value of the shown bike is better, and "0%" when none is.
            const bool fallsShort = c.texts[i][0] == '-';
            EXPECT_EQ(line.difference->color(), fallsShort ? C::kRed : c.textColor) << i;
            // A value that falls short is drawn as a shortfall even where another value leads.
            EXPECT_EQ(line.shownFill->color(), fallsShort ? C::kYellow : c.shownFill) << i;
            EXPECT_EQ(line.referenceFill->color(), fallsShort ? C::kRed : c.referenceFill) << i;
            // A line that falls short puts the reference underneath even if the bike leads
            // overall. In the third case this holds for speed, 90 against 100, while handling
            // keeps the shown bike below.
            const engine::Slider& under = c.shownUnderneath && !fallsShort ? *line.shown : *line.reference;
            EXPECT_EQ(under.transform().siblingIndex(), i) << "the better bike's fill shows past the other";
        }
        // The bars take the raw values, not the percentages shown beside them.
        EXPECT_EQ(menu.comparison.lines[0].shown->value(), c.shown.maxSpeed);
        EXPECT_EQ(menu.comparison.lines[0].reference->value(), c.reference.maxSpeed);
    }
    // Identical values read 0% in white, the shown bike's fills yellow.
    *shown.bikeData = values(100, 60, 50);
    *BikeCatalogue::bike(menu.rememberSelectedBike).data = values(100, 60, 50);
    // Equal records belong to neither the green nor the red reading, so the text has a third
    // colour of its own.
    menu.SetupUIForBikeSettings(shown);
    for (const BikeComparison::Line& line : menu.comparison.lines) {
        EXPECT_EQ(line.difference->text(), "0%");
        EXPECT_EQ(line.difference->color(), C::kWhite);
        EXPECT_EQ(line.shownFill->color(), C::kYellow);
    }
}
