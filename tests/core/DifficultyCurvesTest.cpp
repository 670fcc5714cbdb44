/*
 * Pins the balancing tables and the lookups built on them: spot values, cost sums, the horse
 * catalogue and the timed events. Plain TEST cases use tables and functions that need no stored
 * state, while the fixture cases run with a game runtime whose protected store feeds promotion
 * flags and the game version. The two groups carry different suite names because GoogleTest does
 * not allow TEST and TEST_F to share one. Catalogue order matters here, since one unlock lookup
 * depends on where its scan stops.
 */
#include "core/tables/DifficultyCurves.h"

#include "tests/support/GameRuntimeTest.h"

#include <numeric>

namespace QuillmoorGames::Stallwend {
namespace {

using DifficultyCurvesTest = GameRuntimeTest;

// Single entries from many tables, mostly away from the start, so that a dropped or inserted value
// is likely to shift one of them. An intended balance change has to be repeated here.
TEST(DifficultyCurves, LevelTablesSpotChecks) {
    EXPECT_EQ(DifficultyCurves::PlayerXPandLevelCurve[9], 1036);
    EXPECT_EQ(DifficultyCurves::TimeSpentPerLevel[39], 4000.0f);
    EXPECT_EQ(DifficultyCurves::HorseshoesSpentPerLevel[17], 14256);
    EXPECT_EQ(DifficultyCurves::PlayerLevelHorseshoeRewards[10], 484);
    EXPECT_EQ(DifficultyCurves::PlayerLevelGemRewards[7], 2);
    EXPECT_EQ(DifficultyCurves::FreeRunLivesPerPlayerLevel[32], 4);
    EXPECT_EQ(DifficultyCurves::HorseshoeGrindPerLevel[10], 2000);
    EXPECT_EQ(DifficultyCurves::HorseshoeDropForLevel[0], 100);
    EXPECT_EQ(DifficultyCurves::HorseshoeDropForLevel[30], 1000);
    EXPECT_EQ(DifficultyCurves::GemDropForLevel[25], 5);
    EXPECT_EQ(DifficultyCurves::DifficultyZoneOnPlayerLevel[7], 2);
    EXPECT_EQ(DifficultyCurves::HorseXPandLevelCurve[52], 392822);
    EXPECT_EQ(DifficultyCurves::HorseLevelUpCosts[15], 32);
    EXPECT_EQ(DifficultyCurves::VipLevelCurve[3], 850);
    EXPECT_EQ(DifficultyCurves::StableBuyCosts[4], 35);
    EXPECT_EQ(DifficultyCurves::StableUpgradeAtLevelCurve[3], 19);
    EXPECT_EQ(DifficultyCurves::FarmAddSlotCosts[3], 35);
    EXPECT_EQ(DifficultyCurves::FarmUpgradeAtLevelCurve[5], 25);
    EXPECT_EQ(DifficultyCurves::FoodTypesTimes[2], 2.4f);
    EXPECT_EQ(DifficultyCurves::IncreaseChanceCosts[3], 6);
    EXPECT_EQ(DifficultyCurves::HSGainPerRace[54], 980);
    EXPECT_EQ(DifficultyCurves::ContinueCosts[2], 6);
    // The extra parentheses keep the commas of the pair from being read as separators between
    // macro arguments.
    EXPECT_EQ(DifficultyCurves::AIHorseAccessoriesPerGlobalLevel[26], (std::pair<float, float>{4, 5}));
    EXPECT_EQ(DifficultyCurves::AreaCosts.at("Merevale Cove"), 190);
}

TEST(DifficultyCurves, EnergyCapAndRaceRequirementFollowThePlayerLevel) {
    EXPECT_EQ(DifficultyCurves::MaxEnergyPerPlayerLevel[20], 51);
    EXPECT_EQ(DifficultyCurves::RequiredEnergyToRace[20], 51);
    EXPECT_EQ(DifficultyCurves::MaxEnergyPerPlayerLevel[40], 417);
    // The whole tables are compared, so changing one entry in either of them requires the same
    // change in the other.
    EXPECT_EQ(DifficultyCurves::MaxEnergyPerPlayerLevel, DifficultyCurves::RequiredEnergyToRace);
}

TEST(DifficultyCurves, BuyLevelUpIsFreeAtTheFirstLevels) {
    EXPECT_EQ(DifficultyCurves::BuyLevelUpGemCosts[1], 0);
    EXPECT_EQ(DifficultyCurves::BuyLevelUpGemCosts[39], 800);
}

TEST(DifficultyCurves, EveryCollectableRowSumsToOne) {
    for (const auto& row : DifficultyCurves::CollectableOddsPerZone)
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 1.0, 1e-6);
    EXPECT_EQ(DifficultyCurves::CollectableOddsPerZone[2][4], 0.9619f);
}

TEST(DifficultyCurves, XpPerQuestSplitsTheLevelSpan) {
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(1, 3), 4);
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(10, 7), 51);
    // Level 40 yields nothing to split. Zero quests must also give 0 rather than reach a division
    // by zero.
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(40, 3), 0);
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(5, 0), 0);
    // Outside the table nothing is read.
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(0, 3), 0);
    EXPECT_EQ(DifficultyCurves::GetXpPerQuestForLevel(5, -2), 0);
}

TEST(DifficultyCurves, UpgradeSumsCoverTheStepsBetweenLevels) {
    EXPECT_EQ(DifficultyCurves::CostToUpgradeStableFromXtoY(1, 4), 2300);
    // Equal levels span no step, and a target below the start gives 0 rather than a negative cost
    // or a refund.
    EXPECT_EQ(DifficultyCurves::CostToUpgradeStableFromXtoY(4, 4), 0);
    EXPECT_EQ(DifficultyCurves::CostToUpgradeStableFromXtoY(5, 2), 0);
    EXPECT_FLOAT_EQ(DifficultyCurves::TimeToUpgradeStableFromXtoY(9, 10), 1590.0f);
    EXPECT_FLOAT_EQ(DifficultyCurves::TimeToUpgradeFarmFromXtoY(1, 5), 440.0f);
    EXPECT_EQ(DifficultyCurves::CostToUpgradeFarmFromXtoY(2, 4), 3000);
    // Levels past the tables add nothing rather than reading beyond them.
    EXPECT_EQ(DifficultyCurves::CostToUpgradeFarmFromXtoY(0, 99), 6600);
}

TEST(DifficultyCurves, GemSkipCostIsTheCeilingOfLogBase3OfTimeSquared) {
    // For 5 the square is 25 and its base 3 logarithm about 2.93, so the cost is 3; for 6 it is
    // about 3.26, giving 4. Exact powers such as 9 (81 = 3^4) must stay at 4 and not be pushed up
    // by rounding. Results below one are raised to 1, which covers 0.5 and 0, and squaring makes
    // -16 cost the same as 16.
    const std::pair<float, int> cases[] = {
        {0.5f, 1}, {1.7f, 1}, {2, 2},    {3, 2},     {5, 3},     {6, 4},     {9, 4},     {10, 5},     {16, 6},   {27, 6},
        {35, 7},   {50, 8},   {90, 9},   {150, 10},  {250, 11},  {450, 12},  {900, 13},  {1440, 14},  {1590, 14}, {0, 1},
        {-16, 6},
    };
    for (const auto& [minutes, gems] : cases) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(DifficultyCurves::CalcGemSkipCost(minutes), gems);
    }
}

TEST(DifficultyCurves, RaceXpGainDividesByThePlacing) {
    // The test divides by the placing itself, 2 for second and 3 for third, so it fixes the table
    // entries and not a function of the class.
    EXPECT_EQ(DifficultyCurves::XPGainPerRace[16] / 2, 520);
    EXPECT_EQ(DifficultyCurves::XPGainPerRace[17] / 3, 363);
    EXPECT_EQ(DifficultyCurves::XPGainPerRace[53], 0);
}

TEST(DifficultyCurves, AccessoryUnlockLevelsByKind) {
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::HEAD, 13), 30);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::LEG, 13), 1);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::MANE, 1), 22);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::EYE, 1), 4);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::TRAIL, 5), 38);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::PARTICLE, 2), 23);
    EXPECT_EQ(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::TAIL, 3), 17);
    // No unlock level is reported as a result that tests false. This covers a kind without
    // entries, an index just past the last valid one (HEAD stops at 13) and a number cast to the
    // enum.
    EXPECT_FALSE(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::BODY, 1));
    EXPECT_FALSE(DifficultyCurves::AccessoryUnlockLevel(AccessoryType::HEAD, 14));
    EXPECT_FALSE(DifficultyCurves::AccessoryUnlockLevel(static_cast<AccessoryType>(9), 1));
}

TEST_F(DifficultyCurvesTest, CatalogueKeepsItsInsertionOrderAndFindsRowsById) {
    const auto& list = DifficultyCurves::HorseCurvesDataList();
    ASSERT_EQ(list.size(), 81u);
    // Ids are not ascending in the list, so a position must not be used as an id. Sorting the
    // catalogue would break this test and the scan for the latest unlocked horse.
    const int firstIds[] = {0, 1, 75, 76, 2, 3};
    for (std::size_t i = 0; i < std::size(firstIds); ++i) {
        EXPECT_EQ(list[i]->HorseID, firstIds[i]);
        // Compares pointers: the map and the list must share one row object, so that a change made
        // through either is seen in both.
        EXPECT_EQ(DifficultyCurves::HorseCurvesData().at(firstIds[i]), list[i]);
    }
    EXPECT_EQ(list[33]->HorseID, 200);
    EXPECT_EQ(list[45]->HorseID, 191);
    EXPECT_EQ(list.back()->HorseID, 103);

    const auto pegasus = DifficultyCurves::FindHorseCurveData(78);
    // Stops here if the row is missing, because a failed lookup gives an empty pointer, as id 4
    // shows at the end.
    ASSERT_TRUE(pegasus);
    EXPECT_EQ(pegasus->Name, "Unicorn Pegasus");
    EXPECT_EQ(pegasus->Cost, 9000);
    EXPECT_FLOAT_EQ(pegasus->AddTimeDelay, 1500.0f);

    const auto event = DifficultyCurves::FindHorseCurveData(205);
    EXPECT_TRUE(event->EventReward);
    EXPECT_TRUE(event->VipHorse);
    EXPECT_EQ(event->GemUnlockCost, 320);
    const auto vip = DifficultyCurves::FindHorseCurveData(171);
    EXPECT_EQ(vip->VipLevelReq, 7);
    EXPECT_FALSE(vip->EventReward);
    EXPECT_EQ(vip->Cost, 5);
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(4));
}

TEST_F(DifficultyCurvesTest, LatestUnlockedHorseStopsAtTheFirstRowAboveTheLevel) {
    // The scan follows catalogue order, not level order. Rows 0 and 1 are followed by 75, which
    // unlocks at 35, so levels 2 to 34 all end at 1. At 35 the next row, 76, needs 36 and stops
    // the scan at 75. At 36 it runs on through many lower rows and ends at 67. Level 40 passes the
    // last row, 103.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {20, 1}, {34, 1}, {35, 75}, {36, 67}, {37, 78}, {39, 78}, {40, 103}};
    for (const auto& [level, id] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DifficultyCurves::GetLatestUnlockedHorseCurveData(level)->HorseID, id);
    }
}

TEST_F(DifficultyCurvesTest, HorseUnlockedAtLevelIsTheFirstRowOfThatLevel) {
    // Unlike the scan above, this wants an exact level match, and -1 marks a level at which no
    // horse unlocks. Level 37 shows the difference: 77 is the first row of that level, while the
    // scan ends at 78.
    const std::pair<int, int> cases[] = {
        {1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 5},   {6, 6},   {7, -1},  {9, 15},  {10, 16}, {11, 17},
        {12, 18}, {13, -1}, {14, 25}, {15, 26}, {16, 27}, {17, 28}, {18, 30}, {19, 29}, {20, -1}, {21, 40},
        {22, 41}, {24, 42}, {25, 50}, {26, 51}, {27, 52}, {28, 53}, {29, 54}, {30, 55}, {31, -1}, {32, 65},
        {33, 66}, {34, 67}, {35, 75}, {36, 76}, {37, 77}, {38, -1}, {40, 79},
    };
    for (const auto& [level, id] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DifficultyCurves::GetHorseUnlockedAtPlayerLevel(level), id);
    }
}

TEST_F(DifficultyCurvesTest, BuildingTheCatalogueStoresEveryPromotionFlag) {
    // Must be stored before the first catalogue access. Building it then writes a key for each
    // horse but has to keep this true value instead of resetting it to the default.
    Protected().SetBool("PromoUnlocked_66", true);
    const auto& list = DifficultyCurves::HorseCurvesDataList();
    for (const auto& row : list) EXPECT_TRUE(Protected().HasKey("PromoUnlocked_" + std::to_string(row->HorseID)));
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(66)->PromoUnlocked());
    EXPECT_FALSE(DifficultyCurves::FindHorseCurveData(0)->PromoUnlocked());
}

TEST_F(DifficultyCurvesTest, PromotionFlagSurvivesARestart) {
    DifficultyCurves::FindHorseCurveData(202)->SetPromoUnlocked(true);
    EXPECT_TRUE(Protected().GetBool("PromoUnlocked_202", false));
    // Discards the runtime's cached singles, so the next lookup rebuilds the catalogue from the
    // store. Without this the check would only read the row still in memory.
    rt.DropSingles();
    EXPECT_TRUE(DifficultyCurves::FindHorseCurveData(202)->PromoUnlocked());
}

TEST_F(DifficultyCurvesTest, StableUnlockCurveFollowsTheGameVersion) {
    // With no stored version the first curve applies, the same as for version 1. The key is
    // changed between calls, so the curve has to be chosen anew on each call.
    EXPECT_EQ(DifficultyCurves::StableUnlockAtLevelCurve(Protected()), DifficultyCurves::StableUnlockAtLevelCurveV1);
    Protected().SetInt("GameVersion", 1);
    EXPECT_EQ(DifficultyCurves::StableUnlockAtLevelCurve(Protected()), DifficultyCurves::StableUnlockAtLevelCurveV1);
    Protected().SetInt("GameVersion", 2);
    EXPECT_EQ(DifficultyCurves::StableUnlockAtLevelCurve(Protected())[2], 17);
}

TEST_F(DifficultyCurvesTest, TimedEventGroupsShareTheirStages) {
    const auto& stages = DifficultyCurves::TimedEventStages();
    const auto& groups = DifficultyCurves::TimedEventList();
    ASSERT_EQ(stages.size(), 36u);
    ASSERT_EQ(groups.size(), 12u);
    EXPECT_FLOAT_EQ(groups[0].initialDelay, 0.0f);
    EXPECT_FLOAT_EQ(groups[5].initialDelay, 0.1f);
    ASSERT_EQ(groups[4].stages.size(), 3u);
    // 36 stages over 12 groups makes three each, so group 4 starts at 4 * 3 = 12 and ends at 14.
    EXPECT_EQ(groups[4].stages[0], stages[12]);
    EXPECT_EQ(groups[4].stages[2], stages[14]);

    // Changed through the group and read back through the stage list: both hold the same objects,
    // so state and progress exist once.
    groups[4].stages[1]->State = TimedEventState::ACTIVE;
    groups[4].stages[1]->SetProgress(3);
    EXPECT_EQ(stages[13]->State, TimedEventState::ACTIVE);
    EXPECT_EQ(stages[13]->Progress(), 3);

    // A group made later takes the same stage objects.
    TimedEventGroup later(0.1f, 12, 14);
    // Both bounds are inclusive: 12 to 14 gives three stages, and index 1 is stage 13.
    EXPECT_EQ(later.stages[1], stages[13]);
}

TEST_F(DifficultyCurvesTest, TimedEventStagesCarryTheirTasksAndRewards) {
    const auto& stages = DifficultyCurves::TimedEventStages();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Stage i asks for level i + 1, and each third stage (2, 5, up to 35) rewards a horse
        // while the others give an accessory.
        EXPECT_EQ(stages[i]->levelRequirement, static_cast<int>(i) + 1);
        EXPECT_EQ(stages[i]->State, TimedEventState::INACTIVE);
        EXPECT_EQ(stages[i]->Reward.Quantity, 1);
        EXPECT_EQ(stages[i]->Reward.Type, i % 3 == 2 ? EventRewardType::HORSE : EventRewardType::ACCESSORY);
    }
    const TimedEventStage& first = *stages[0];
    EXPECT_EQ(first.Type, TimedEventType::FEED_HORSE);
    EXPECT_EQ(first.RequiredQuantity, 15);
    // What RequiredLevel means depends on the stage's type: a food here, a flag for won or any
    // races further down, and a plain amount such as 7000 in the last stage. Read it together with
    // Type.
    EXPECT_EQ(first.RequiredLevel, 0); // APPLE
    EXPECT_FLOAT_EQ(first.timeLimit, 8.0f);
    EXPECT_EQ(first.gemCost, 25);
    EXPECT_EQ(first.Reward.SubType, 2); // LEG
    EXPECT_EQ(first.Reward.Index, 11);  // LEGWRAP11
    EXPECT_EQ(stages[5]->RequiredLevel, 1); // won races only
    EXPECT_EQ(stages[16]->RequiredLevel, 0); // any race
    EXPECT_EQ(stages[35]->Reward.Index, 211);
    EXPECT_EQ(stages[35]->RequiredLevel, 7000);
}

}
}
