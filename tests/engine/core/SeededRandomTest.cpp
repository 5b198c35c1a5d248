// The seeded random source all generation draws from: its numbers are pinned, so a change of the
// generator or of its mappings (which would rebuild every world differently) is caught here.
#include "engine/core/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using engine::SeededRandom;

TEST(SeededRandom, DrawsThePinnedNumbers) {
    // splitmix64's own published sequence from seed 0.
    SeededRandom zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(zero.next(), 0x06C45D188009454Full);

    SeededRandom random(7);
    // These calls share one generator, so each expected value depends on the calls before it;
    // adding, removing or reordering a draw shifts the rest.
    EXPECT_FLOAT_EQ(random.unit(), 0.389829695f);
    EXPECT_FLOAT_EQ(random.unit(), 0.0167882442f);
    EXPECT_FLOAT_EQ(random.between(0.0f, 10.0f), 9.00760651f);
    EXPECT_FLOAT_EQ(random.between(-5.0f, 5.0f), 0.829302788f);
    EXPECT_EQ(random.integer(1, 6), 3);
    EXPECT_EQ(random.integer(1, 6), 2);
    EXPECT_EQ(random.integer(1, 6), 3);
}

TEST(SeededRandom, TheSameSeedRepeatsAndAnotherDiffers) {
    SeededRandom a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.next());
    for (std::uint64_t value : first) EXPECT_EQ(b.next(), value);
    EXPECT_NE(c.next(), first[0]);
    // Reseeding must discard the eight draws already made and restart the sequence from its first
    // number.
    a.seed(42);
    EXPECT_EQ(a.next(), first[0]);
}

TEST(SeededRandom, EveryMappingStaysInItsRangeAndReachesItsEnds) {
    SeededRandom random(2024);
    constexpr int kDraws = 20000;
    // Started at the opposite ends, so the first draw replaces both.
    float low = 1.0f, high = 0.0f;
    std::set<int> dice, spots;
    int heads = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float u = random.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        low = std::min(low, u);
        high = std::max(high, u);
        const float x = random.between(-2.5f, 7.5f);
        ASSERT_GE(x, -2.5f);
        ASSERT_LE(x, 7.5f);
        const int die = random.integer(1, 6);
        ASSERT_GE(die, 1);
        ASSERT_LE(die, 6);
        dice.insert(die);
        // index(3) excludes its bound and gives 0 to 2, whereas integer(1, 6) includes both ends.
        const std::size_t spot = random.index(3);
        ASSERT_LT(spot, 3u);
        spots.insert(static_cast<int>(spot));
        heads += random.chance(0.25f);
        // The extremes are exact, not just likely: 0 must not hit once and 1 must not miss once in
        // all the rounds.
        EXPECT_FALSE(random.chance(0.0f));
        EXPECT_TRUE(random.chance(1.0f));
    }
    // With 20000 even draws about 20 fall below 0.001 and as many above 0.999, so both ends are
    // reached with room to spare.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(spots, (std::set<int>{0, 1, 2}));
    // A quarter of 20000 is 5000 hits; the tolerance allows 400 either way.
    EXPECT_NEAR(static_cast<float>(heads) / kDraws, 0.25f, 0.02f);

    // A one-value range, and the widest one.
    EXPECT_EQ(random.integer(4, 4), 4);
    EXPECT_EQ(random.between(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, one more than a 32-bit unsigned can express, so its size
        // only fits in a wider type.
        const int any = random.integer(INT_MIN, INT_MAX);
        EXPECT_GE(any, INT_MIN);
        EXPECT_LE(any, INT_MAX);
    }
    const std::vector<char> letters{'a', 'b'};
    const char picked = random.pick(letters);
    EXPECT_TRUE(picked == 'a' || picked == 'b');
}
