/*
 * Checks how quest lists are drawn. The generator makes one candidate for each kind of quest that
 * still has room to grow, then shuffles them, takes a few as a group and raises their demands in
 * turn until the group's time reaches a budget. An assessor picks the group whose time is closest
 * to a target, and the winner's quests share out the level's XP. Times are in minutes and costs in
 * horseshoes. Where a result depends on chance, the random numbers are scripted.
 */
#include "tests/quests/QuestsFixture.h"

#include "core/tables/FoodType.h"
#include "quests/generator/QuestCandidate.h"
#include "quests/generator/QuestCostUtility.h"
#include "quests/generator/QuestFitnessAssessor.h"
#include "quests/generator/QuestGroup.h"
#include "quests/generator/RandomQuestGenerator.h"

#include "engine/core/Random.h"

namespace queststest {
namespace {

using T = QuestType;

// Level 5 with the first horse in slot 0, a second owned stable standing empty, all stables
// at level 1 and two farms available at level 1: the state the examples below start from.
class QuestGeneratorTest : public QuestsScene {
protected:
    void SetUp() override {
        QuestsScene::SetUp();
        StoreLevel(5);
        StoreGameMode();
        // A list is held, so that loading the scene draws nothing.
        StoreList({static_cast<int>(T::RACE)}, {1}, {1});
    }
    // Each call makes a new generator that works on the fixture's farms through a plain pointer,
    // so tests can change the farms between calls.
    RandomQuestGenerator Generator() { return RandomQuestGenerator(Hub(), farms.get()); }
    QuestCandidate Candidate(T type, int quantity, int level) { return QuestCandidate(type, Hub(), farms.get(), quantity, level); }
    engine::Random& Random() { return game.runtime().GetRandom(); }
};

struct Expected {
    T type;
    int quantity, level;
    float time;
    int horseshoes;
};

// Names the quest's kind in any failure and allows a small difference in time, which is a float
// sum. Horseshoes are whole numbers and must match exactly.
void ExpectCandidate(const QuestCandidate& c, const Expected& e) {
    SCOPED_TRACE(std::string(QuestTypeName(e.type)));
    EXPECT_EQ(c.Type, e.type);
    EXPECT_EQ(c.RequiredQuantity, e.quantity);
    EXPECT_EQ(c.RequiredLevel, e.level);
    EXPECT_NEAR(c.TimeCost, e.time, 1e-4);
    EXPECT_EQ(c.HorseshoeCost, e.horseshoes);
}

// With everything at level 1, the cheapest step for farms and stables is one item to level 2, at
// 10 minutes and 600 horseshoes. For FARM_FOOD the level field holds the food's number instead.
TEST_F(QuestGeneratorTest, CandidatesAskForOneMoreItemAboveTheLowestAndPriceTheirWaiting) {
    Load();
    const auto row = DifficultyCurves::GetLatestUnlockedHorseCurveData(5);
    ASSERT_TRUE(row);
    const auto candidates = Generator().MakeCandidates(5);
    ASSERT_EQ(candidates.size(), 6u);
    const Expected expected[] = {
        {T::FARM_LEVEL, 1, 2, 10, 600},
        // An owned stable stands empty: one more horse, bought once at the latest unlocked row.
        {T::HORSE_LEVEL, 2, 1, row->AddTimeDelay, row->Cost},
        {T::STABLE_LEVEL, 1, 2, 10, 600},
        // Three races of 13 energy each, refilled with a banana each.
        {T::RACE, 3, 1, 3 * 2.4f, 3 * 75},
        {T::FREE_RUN, 3, 1, 3 * 2.4f, 3 * 75},
        {T::FARM_FOOD, 1, static_cast<int>(FoodType::CARROT), 1.5f, 60},
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) ExpectCandidate(candidates[i], expected[i]);
}

TEST_F(QuestGeneratorTest, TheFoodOfAFarmFoodCandidateFollowsThePlayerLevel) {
    Load();
    // The levels sit on both sides of each change of food: carrots from 4, bananas from 8,
    // pumpkins from 15 and watermelons from 22.
    const std::pair<int, FoodType> rows[] = {{3, FoodType::APPLE},   {4, FoodType::CARROT},  {7, FoodType::CARROT},
                                             {8, FoodType::BANANA},  {14, FoodType::BANANA}, {15, FoodType::PUMPKIN},
                                             {21, FoodType::PUMPKIN}, {22, FoodType::WATERMELON}, {39, FoodType::WATERMELON}};
    for (auto [level, food] : rows) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Generator().MakeCandidate(T::FARM_FOOD, level)->RequiredLevel, static_cast<int>(food));
        // Integer division rounds down, so levels 3 and 4 both ask for two races and level 39 asks
        // for 20.
        EXPECT_EQ(Generator().MakeCandidate(T::RACE, level)->RequiredQuantity, (level + 1) / 2);
    }
}

// Farms at 5, stables at 10 and both horses at the end of the XP curve leave nothing to raise.
// Only races, free runs and farm food remain.
TEST_F(QuestGeneratorTest, KindsWhoseItemsAreAllAtTheTopYieldNoCandidateAndEveryGroupHoldsTheRest) {
    farms->levels = {5, 5, 5, 5};
    Arrays().SetIntArray(MainScene::StablesModel::STABLE_LEVEL_KEY, std::vector<int>(20, 10));
    Arrays().SetIntArray(MainScene::StablesModel::STABLE_HORSES_KEY, {0, 0});
    std::vector<int> xp(20, 0);
    xp[0] = xp[1] = DifficultyCurves::HorseXPandLevelCurve.back();
    Arrays().SetIntArray("HorseXP", xp);
    Load();
    const auto candidates = Generator().MakeCandidates(5);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].Type, T::RACE);
    Random().Script({0, 0});
    const QuestGroup group = Generator().MakeGroup(candidates, 40);
    // Groups normally hold four or five quests. With three candidates the group takes them all.
    EXPECT_EQ(group.Quests().size(), 3u);
}

// The swaps turn the order farm, horse, stable, race, free run, food into race, free run, food,
// stable, horse, farm. The first four form the group.
TEST_F(QuestGeneratorTest, AGroupIsShuffledSizedAndRaisedInTurnUntilItReachesTheBudget) {
    Load();
    const auto candidates = Generator().MakeCandidates(5);
    // Swaps 0-3, 1-4, 2-5, 3-5, 4-4, then a group of four.
    Random().Script({3, 4, 5, 5, 4, 4});
    const QuestGroup group = Generator().MakeGroup(candidates, 40);
    // 25.9 minutes at first; raises: race +2.4, free run +2.4, carrot 1 -> 3 +3, stables 1 -> 2 +10.
    const Expected expected[] = {
        {T::RACE, 4, 1, 4 * 2.4f, 4 * 75},
        {T::FREE_RUN, 4, 1, 4 * 2.4f, 4 * 75},
        {T::FARM_FOOD, 3, static_cast<int>(FoodType::CARROT), 4.5f, 180},
        {T::STABLE_LEVEL, 2, 2, 20, 1200},
    };
    ASSERT_EQ(group.Quests().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) ExpectCandidate(group.Quests()[i], expected[i]);
    // The raises go round the group once: 25.9, 28.3, 30.7, 33.7 and then 43.7, which passes the
    // budget of 40 and ends them. The total may therefore overshoot by part of the last raise.
    EXPECT_NEAR(group.TimeCost, 43.7f, 1e-3);
    EXPECT_EQ(group.HorseshoeCost, 300 + 300 + 180 + 1200);
    // The candidates themselves are untouched: each group raises copies.
    EXPECT_EQ(candidates[3].RequiredQuantity, 3);
}

TEST_F(QuestGeneratorTest, AGroupAlreadyAtTheBudgetIsNotRaisedAndGroupsTakeFiveAtMost) {
    Load();
    const auto candidates = Generator().MakeCandidates(5);
    // These are the same swaps as in the test above, with 5 as the last number, which sets the
    // group's size. The horse quest joins as the fifth.
    Random().Script({3, 4, 5, 5, 4, 5});
    const QuestGroup five = Generator().MakeGroup(candidates, 20);
    ASSERT_EQ(five.Quests().size(), 5u);
    // The first four quests alone take 25.9 minutes, more than the budget of 20, so the race keeps
    // its starting quantity of three.
    EXPECT_EQ(five.Quests()[0].RequiredQuantity, 3);
    EXPECT_EQ(five.Quests()[4].Type, T::HORSE_LEVEL);
    EXPECT_EQ(five.Quests()[4].RequiredQuantity, 2);
}

TEST_F(QuestGeneratorTest, RacesAndFreeRunsArePricedAsTheFoodThatRefillsTheirEnergy) {
    const struct {
        int level;
        float time;
        int horseshoes;
    } rows[] = {
        {1, 1.0f, 50},    // 5 energy: one apple
        {5, 2.4f, 75},    // 13: one banana
        {10, 6.0f, 100},  // 24: one pumpkin
        {40, 36.0f, 360}, // 417: three watermelons
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // The level is read from storage, so each row stores its own and loads the scene again.
        StoreLevel(row.level);
        ASSERT_TRUE(game.LoadScene("Play"));
        float time = 0;
        int horseshoes = 0;
        QuestCostUtility::SetCostsToDoXRaces(Hub(), 2, time, horseshoes);
        EXPECT_NEAR(time, 2 * row.time, 1e-4);
        EXPECT_EQ(horseshoes, 2 * row.horseshoes);
        // The variables still hold the result for two races. Getting the price of a single run
        // back shows that the function overwrites them and does not add to them.
        QuestCostUtility::SetCostsToDoXFreeRuns(Hub(), 1, time, horseshoes);
        EXPECT_NEAR(time, row.time, 1e-4);
        EXPECT_EQ(horseshoes, row.horseshoes);
    }
}

// A chain adds up the steps of each item that it raises, beginning with the items nearest the
// goal.
TEST_F(QuestGeneratorTest, UpgradeChainsPriceTheHighestItemsFirstAndSayNothingWhenItemsRunOut) {
    farms->available = 4;
    farms->levels = {1, 2, 1, 1};
    Load();
    // One farm 2 -> 3 (50 minutes), one 1 -> 3 (10 + 50).
    ExpectCandidate(Candidate(T::FARM_LEVEL, 2, 3), {T::FARM_LEVEL, 2, 3, 110, 1000 + 1600});
    // Five farms at level 2 but only four exist: the time says nothing, the horseshoes stay.
    ExpectCandidate(Candidate(T::FARM_LEVEL, 5, 2), {T::FARM_LEVEL, 5, 2, 0, 3 * 600});
    // The farm at level 2 already meets this goal, so both costs are zero.
    ExpectCandidate(Candidate(T::FARM_LEVEL, 1, 2), {T::FARM_LEVEL, 1, 2, 0, 0});
    // Two stables 1 -> 3: 2 x (10 + 20) minutes.
    ExpectCandidate(Candidate(T::STABLE_LEVEL, 2, 3), {T::STABLE_LEVEL, 2, 3, 60, 2 * 1400});
}

TEST_F(QuestGeneratorTest, AHorseChainPricesTheWinsThatRaiseTheHorsesAndOneDelivery) {
    Load();
    // Level 1 -> 3: 3 wins at level 1 ((105 - 1) / 50 + 1) and 2 at level 2, each a banana at level 5.
    EXPECT_EQ(QuestCostUtility::RacesRequiredToLevelUpHorse(Hub(), 1), 3);
    EXPECT_EQ(QuestCostUtility::RacesRequiredToLevelUpHorse(Hub(), 2), 2);
    ExpectCandidate(Candidate(T::HORSE_LEVEL, 1, 3), {T::HORSE_LEVEL, 1, 3, 5 * 2.4f, 5 * 75});
    // Two horses at level 2: one to buy (it arrives at level 1) and both raised one level.
    const auto row = DifficultyCurves::GetLatestUnlockedHorseCurveData(5);
    ExpectCandidate(Candidate(T::HORSE_LEVEL, 2, 2),
                    {T::HORSE_LEVEL, 2, 2, row->AddTimeDelay + 2 * 3 * 2.4f, row->Cost + 2 * 3 * 75});
    // Already met: nothing to do.
    ExpectCandidate(Candidate(T::HORSE_LEVEL, 1, 1), {T::HORSE_LEVEL, 1, 1, 0, 0});
}

// The quantity goes 1, 3, 5, 7 and then starts again at 1 with the next food. Starting from one
// piece of food 0, 18 raises reach five pieces of food 4.
TEST_F(QuestGeneratorTest, FarmFoodRaisesGrowByTwoUntilSevenThenMoveToTheNextFood) {
    Load();
    QuestCandidate food = Candidate(T::FARM_FOOD, 1, 0);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 18; ++i) {
        float dt = 0;
        int dh = 0;
        food.IncreaseCost(dt, dh);
        seen.emplace_back(food.RequiredLevel, food.RequiredQuantity);
    }
    const std::vector<std::pair<int, int>> expected = {
        {0, 3}, {0, 5}, {0, 7}, {1, 1}, {1, 3}, {1, 5}, {1, 7}, {2, 1}, {2, 3},
        {2, 5}, {2, 7}, {3, 1}, {3, 3}, {3, 5}, {3, 7}, {4, 1}, {4, 3}, {4, 5}};
    EXPECT_EQ(seen, expected);
    // Food 4 is the last, so its quantity has nowhere to move on to and grows past seven: 7, 9,
    // 11. Each raise adds two pieces at 12 minutes and 120 horseshoes each.
    for (int i = 0; i < 3; ++i) {
        float dt = 0;
        int dh = 0;
        food.IncreaseCost(dt, dh);
        EXPECT_NEAR(dt, 24.0f, 1e-4);
        EXPECT_EQ(dh, 240);
    }
    EXPECT_EQ(food.RequiredQuantity, 11);
}

TEST_F(QuestGeneratorTest, LevelGoalRaisesTakeMoreItemsThenTheNextLevel) {
    // Four levels are stored, but only two farms are available, so just the first two, at levels 1
    // and 2, count here.
    farms->levels = {1, 2, 1, 1};
    Load();
    QuestCandidate farm = *Generator().MakeCandidate(T::FARM_LEVEL, 5);
    EXPECT_EQ(std::pair(farm.RequiredQuantity, farm.RequiredLevel), std::pair(2, 2));
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 3; ++i) {
        float dt = 0;
        int dh = 0;
        farm.IncreaseCost(dt, dh);
        seen.emplace_back(farm.RequiredQuantity, farm.RequiredLevel);
    }
    // With two farms, two at level 2 is the most that level allows, so the goal moves to one farm
    // at level 3, then two, then one at level 4.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {1, 4}}));
    // At the top a raise changes nothing.
    QuestCandidate top = Candidate(T::STABLE_LEVEL, 2, 10);
    // Both start at 1 so that the zeros below prove the call writes them even when nothing can be
    // raised.
    float dt = 1;
    int dh = 1;
    top.IncreaseCost(dt, dh);
    EXPECT_EQ(std::pair(top.RequiredQuantity, top.RequiredLevel), std::pair(2, 10));
    EXPECT_EQ(dt, 0);
    EXPECT_EQ(dh, 0);
}

TEST_F(QuestGeneratorTest, TheFittestGroupIsClosestInTimeAndTiesKeepTheFirst) {
    Load();
    auto groupOf = [&](int races) {
        QuestGroup g;
        g.Add(Candidate(T::RACE, races, 1));
        return g;
    };
    // The first argument is the target time, 12 minutes.
    const QuestFitnessAssessor assessor(12, 0);
    // 5 races take 12 minutes, 4 take 9.6 and 6 take 14.4.
    std::vector<QuestGroup> tie{groupOf(4), groupOf(4)};
    // The result is a reference into the given vector, so comparing addresses shows which of two
    // equal groups was chosen.
    EXPECT_EQ(&assessor.CalcBestQuestGroup(tie), &tie[0]);
    std::vector<QuestGroup> groups{groupOf(4), groupOf(5), groupOf(6)};
    EXPECT_EQ(&assessor.CalcBestQuestGroup(groups), &groups[1]);
    EXPECT_NEAR(assessor.AssessQuestGroup(groups[1]), 1.0f, 1e-5);
    // Fitness is 1 / (1 + the difference in minutes). Four races take 9.6 minutes, 2.4 short of
    // 12, which gives 1 / 3.4; an exact match gives 1.
    EXPECT_NEAR(assessor.AssessQuestGroup(groups[0]), 1.0f / 3.4f, 1e-5);
    EXPECT_NE(groups[0].DebugString().find("Quest Type: RACE, quantity: 4, level: 1"), std::string::npos);
}

// Runs with real random numbers, but from fixed seeds, so a failure can be repeated with the seed
// in the trace.
TEST_F(QuestGeneratorTest, ADrawnListPaysTheLevelsXpOverFourOrFiveQuestsAndNeverFeeding) {
    Load();
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Random().InitState(static_cast<std::uint64_t>(seed));
        const auto quests = Generator().GenerateRandomQuests(5);
        ASSERT_GE(quests.size(), 4u);
        ASSERT_LE(quests.size(), 5u);
        for (std::size_t i = 0; i < quests.size(); ++i) {
            EXPECT_EQ(quests[i]->Index, static_cast<int>(i));
            EXPECT_NE(quests[i]->Type, T::FEED_HORSE);
            // Level 5 pays 60 XP in all: 15 for each of four quests or 12 for each of five. Both
            // divide evenly, so no XP is lost to rounding.
            EXPECT_EQ(quests[i]->PlayerXPReward * static_cast<int>(quests.size()), 60);
        }
    }
}

}
}
