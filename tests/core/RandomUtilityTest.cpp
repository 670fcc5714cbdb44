/*
 * Checks a weighted choice and a shuffle against scripted draws, so that each result can be worked
 * out by hand, and checks the shuffle's fairness by counting over many runs.
 */
#include "core/common/RandomUtility.h"

#include "engine/core/Random.h"
#include "tests/support/GameRuntimeTest.h"

#include <string>

namespace QuillmoorGames::Stallwend {
namespace {

using RandomUtilityTest = GameRuntimeTest;

// The comparison is inclusive. With odds 0.2 and 0.2, a draw of 0.4 is met by the running sum at
// index 1, while 0.41 exceeds the total and gives -1.
TEST_F(RandomUtilityTest, WeightedChoiceTakesTheFirstOddWhoseRunningSumReachesTheDraw) {
    struct Case {
        std::vector<float> odds;
        double draw;
        int expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0.2, 0},  {{0.5f, 0.5f}, 0.7, 1}, {{0.0f, 1.0f}, 0.0, 0}, {{0.0f, 1.0f}, 0.3, 1},
        {{0.2f, 0.2f}, 0.41, -1}, {{0.2f, 0.2f}, 0.4, 1}, {{}, 0.0, -1},          {{0.7f, 0.7f}, 1.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        engine::Random::Current().Script({c.draw});
        EXPECT_EQ(RandomUtility::GetRandomChoiceIndex(c.odds), c.expected);
    }
}

TEST_F(RandomUtilityTest, ShuffleSwapsEachPositionWithOneDrawnFromTheRest) {
    std::vector<std::string> items{"a", "b", "c", "d"};
    // Draws for i = 0, 1, 2 land on 3, 1 and 3.
    engine::Random::Current().Script({3.0, 1.0, 3.0});
    // a b c d becomes d b c a, stays so when position 1 swaps with itself, then becomes d b a c.
    RandomUtility::Shuffle(items);
    EXPECT_EQ(items, (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST_F(RandomUtilityTest, ShortListsStayAsTheyAre) {
    std::vector<int> none;
    std::vector<int> one{7};
    engine::Random::Current().Script({5.0});
    RandomUtility::Shuffle(none);
    RandomUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    // The scripted draw is still there: neither shuffle drew.
    EXPECT_EQ(engine::Random::Current().Range(0, 10), 5);
}

TEST_F(RandomUtilityTest, TwoItemsSwapAboutHalfTheTime) {
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> pair{0, 1};
        RandomUtility::Shuffle(pair);
        // The first item is 1 only after a swap, so the sum counts swaps. The tolerance of 150 is
        // over six standard deviations.
        swapped += pair[0];
    }
    EXPECT_NEAR(swapped, 1000, 150);
}

}
}
