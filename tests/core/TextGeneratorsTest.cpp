/*
 * Checks the generators of player names, notification texts and loading facts. The components are
 * created directly in a runtime with no scene loaded, since their lists are filled as soon as they
 * are added. Random choices come from the runtime's generator, which is either seeded, for
 * repeatable draws, or scripted, to force chosen list entries.
 */
#include "core/text/FixedPlayerNames.h"
#include "core/text/PushNotificationTextGenerator.h"
#include "core/flow/RandomFacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <set>

using namespace QuillmoorGames::Stallwend;

namespace {

struct TextGenerators : ::testing::Test {
    engine::Runtime rt{engine::RuntimeOptions{.seed = 5}};
    engine::Runtime::Scope scope{rt};
};

TEST_F(TextGenerators, NameListsHaveTheirSizesAndEnds) {
    auto& names = engine::GameObject::Create("Names").AddComponent<FixedPlayerNames>();
    // The sizes are asserted first because the ranges below would run past a shorter list.
    ASSERT_EQ(names.fixedNames1.size(), 49u);
    ASSERT_EQ(names.fixedNames2.size(), 55u);
    ASSERT_EQ(names.fixedNames3.size(), 66u);
    EXPECT_EQ(std::vector<std::string>(names.fixedNames1.begin(), names.fixedNames1.begin() + 6),
              (std::vector<std::string>{"Apache", "Ash", "Ace", "Alfie", "Almond", "Ambition"}));
    EXPECT_EQ(std::vector<std::string>(names.fixedNames2.begin(), names.fixedNames2.begin() + 6),
              (std::vector<std::string>{"Apple", "Aqua", "Beach", "Black", "Blue", "Brave"}));
    // The last 14 of 66 entries are indices 52 to 65, which puts Wolf at 64 and Paw at 65.
    EXPECT_EQ(std::vector<std::string>(names.fixedNames3.end() - 14, names.fixedNames3.end()),
              (std::vector<std::string>{"Rain", "Ring", "Ripples", "Rising", "Runner", "Star", "Sahara", "Spider",
                                        "Stone", "Strider", "Sun", "Thunder", "Wolf", "Paw"}));
}

TEST_F(TextGenerators, RandomNameJoinsOneWordOfEachList) {
    auto& names = engine::GameObject::Create("Names").AddComponent<FixedPlayerNames>();
    // The scripted numbers serve as zero-based indices, one for each list in order: 1 picks Ash, 4
    // picks Blue and 64 picks Wolf. A space joins the first two words and a hyphen the last two.
    rt.GetRandom().Script({1, 4, 64});
    EXPECT_EQ(names.GetRandomName(), "Ash Blue-Wolf");
}

TEST_F(TextGenerators, EachNotificationListYieldsOnlyItsOwnPairs) {
    std::set<std::pair<std::string, std::string>> repeating, claim, daily;
    // The sets drop repeats, so 60 draws shrink to the distinct pairs of each list. The fixed seed
    // means a pair that turns up once turns up in every run.
    for (int n = 0; n < 60; ++n) {
        repeating.insert(PushNotificationTextGenerator::GetRepeatingNotificationPair());
        claim.insert(PushNotificationTextGenerator::GetHorseshoeClaimNotificationPair());
        daily.insert(PushNotificationTextGenerator::GetDailyPrizeNotificationPair());
    }
    EXPECT_EQ(repeating, (std::set<std::pair<std::string, std::string>>{
                             {"Your Horses Are Restless...", "Come Back And Race Them Now!"},
                             {"Your Horses Are Lonely...", "Come Back And Care For Them!"},
                             {"Your Horses Miss You...", "Come Back :("}}));
    EXPECT_EQ(claim.size(), 2u);
    for (const auto& [title, body] : claim) EXPECT_EQ(title, "Horseshoes Ready...");
    EXPECT_EQ(daily.size(), 2u);
    for (const auto& [title, body] : daily) EXPECT_EQ(title, "Daily Prize!");
    // The three ids are pinned to separate values, so one kind of notification cannot be taken for
    // another.
    EXPECT_EQ(PushNotificationTextGenerator::REPEATING_NOTIFICATION_ID, 0);
    EXPECT_EQ(PushNotificationTextGenerator::CLAIM_HS_NOTIFICATION_ID, 1);
    EXPECT_EQ(PushNotificationTextGenerator::DAILY_PRIZE_NOTIFICATION_ID, 2);
}

TEST_F(TextGenerators, LoadingFactsAreTheThreeTerms) {
    auto& facts = engine::GameObject::Create("Facts").AddComponent<RandomFacts>();
    // Comparing whole vectors fixes the order and the count of the terms too.
    EXPECT_EQ(facts.randomFacts,
              (std::vector<std::string>{"RandomFact_WinAccessories", "RandomFact_RaceXP", "RandomFact_FreeRunXP"}));
}

}
