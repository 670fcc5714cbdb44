/*
 * Checks the helper that completes all current quests at once. Each test stores a list as parallel
 * arrays of kinds, quantities and levels, loads the scene and runs the completer over it. The
 * completer brings about what each quest asks for, then claims it, and the claim's reward can
 * raise the player's level. A new level replaces the list and clears the counts, so some tests
 * record values inside the claim event, before they are gone.
 */
#include "tests/quests/QuestsFixture.h"

#include "core/tables/FoodType.h"
#include "horses/feeding/FoodBank.h"
#include "quests/generator/QuestCompleter.h"

namespace queststest {
namespace {

using T = QuestType;

// Level 5 with the first horse in slot 0 and a second owned stable standing empty.
class QuestCompleterTest : public QuestsScene {
protected:
    void SetUp() override {
        QuestsScene::SetUp();
        StoreLevel(5);
        StoreGameMode();
    }
    // Builds a new completer for each call from the loaded hub and model, so Load has to come
    // first.
    void Complete() { QuestCompleter(Hub(), Model()).CompleteCurrentQuests(); }
    FoodBank& Food() { return *Hub().Model<FoodBank>(); }
    int Races() { return Protected().GetInt(QuestsModel::RACES_COMPLETED_KEY, 0); }
};

// The goal is two farms at level 3. The farm at level 2 needs one step and comes first; then the
// first farm at level 1 takes two. That makes three upgrades and leaves the other two farms alone.
TEST_F(QuestCompleterTest, FarmGoalsRaiseTheHighestFarmsBelowTheGoalForFree) {
    farms->available = 4;
    farms->levels = {1, 2, 1, 1};
    StoreList({static_cast<int>(T::FARM_LEVEL), static_cast<int>(T::RACE)}, {2, 50}, {3, 1});
    Load();
    const int horseshoes = Hub().CurrencyBank().HorseshoesTotal();
    // Keep the level: the walk is what is looked at here.
    Model().ClaimQuest(1);
    Complete();
    EXPECT_EQ(farms->levels, (std::vector<int>{3, 3, 1, 1}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "farmCompleter"), 3);
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), horseshoes);
}

// Slots 0 and 1 are owned and rise to the goal of level 3, the empty one included. Slot 2 stays at
// level 1.
TEST_F(QuestCompleterTest, StableGoalsRaiseTheOwnedStables) {
    StoreList({static_cast<int>(T::STABLE_LEVEL), static_cast<int>(T::RACE)}, {2, 50}, {3, 1});
    Load();
    Model().ClaimQuest(1);
    Complete();
    EXPECT_EQ(Stables().GetStableLevel(0), 3);
    EXPECT_EQ(Stables().GetStableLevel(1), 3);
    EXPECT_EQ(Stables().GetStableLevel(2), 1);
}

// The first quest wants two horses at level 1 and finds one, so a second is delivered. The second
// quest wants one horse at level 3 and raises the horse in slot 0.
TEST_F(QuestCompleterTest, HorseGoalsDeliverMissingHorsesAtOnceAndRaiseTheOthers) {
    StoreList({static_cast<int>(T::HORSE_LEVEL), static_cast<int>(T::HORSE_LEVEL), static_cast<int>(T::RACE)},
              {2, 1, 50}, {1, 3, 1});
    Load();
    Model().ClaimQuest(2);
    std::vector<int> horseLevels;
    auto sub = Xp().HorseLevelChanged.Subscribe([&](XPandLevelBank& bank, const IntIdEventArgs& a) {
        horseLevels.push_back(bank.CalcHorseLevel(a.ID));
    });
    Complete();
    const auto row = DifficultyCurves::GetLatestUnlockedHorseCurveData(5);
    EXPECT_EQ(Stables().GetHorseInStable(1), row->HorseID);
    // The horse is in place with no delivery running, so the usual waiting time was skipped.
    EXPECT_FALSE(Stables().IsHorseBeingAdded(1));
    // The first horse at level 1 rises twice, each level its own change.
    EXPECT_EQ(horseLevels, (std::vector<int>{2, 3}));
    EXPECT_EQ(Xp().CalcHorseLevel(0), 3);
}

TEST_F(QuestCompleterTest, RunsAndFoodAreCountedWithoutTheirEventsAndOnlyFarmFoodFillsTheStock) {
    // For the two food quests the level column holds the food's number: 2 is a banana and 3 a
    // pumpkin.
    StoreList({static_cast<int>(T::RACE), static_cast<int>(T::FREE_RUN), static_cast<int>(T::FARM_FOOD),
               static_cast<int>(T::FEED_HORSE)},
              {3, 2, 4, 5}, {1, 1, 2, 3});
    Load();
    int events = 0;
    auto a = Model().OnRaceCompleted.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    auto b = Model().OnFreeRunCompleted.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    auto c = Model().OnFoodFarmed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    auto d = Model().OnHorseFed.Subscribe([&](QuestsModel&, const IntIdArrayEventArgs&) { ++events; });
    std::vector<int> counts;
    // The race count has to be read inside the claim event, because the level gained from the last
    // claim sets it back to zero.
    auto claims = Model().OnQuestClaimed.Subscribe([&](QuestsModel&, const IntIdEventArgs&) {
        counts.push_back(Races());
    });
    Complete();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(counts.front(), 3);
    EXPECT_EQ(Food().GetAmountOfFoodType(FoodType::BANANA), 4);
    // The feeding quest is met by its counter alone, so no pumpkins appear in the stock.
    EXPECT_EQ(Food().GetAmountOfFoodType(FoodType::PUMPKIN), 0);
    // The four quests paid the level: the model has moved on to level 6 and cleared the counts.
    EXPECT_EQ(Xp().PlayerLevel(), 6);
    EXPECT_EQ(Races(), 0);
}

// Once the level rises, the model holds a new list. Going on with indexes 1 and 2 would claim
// quests of level 6 that nobody has completed.
TEST_F(QuestCompleterTest, TheLastRewardRaisesTheLevelInsideTheWalkAndItStopsThere) {
    StoreList({static_cast<int>(T::RACE), static_cast<int>(T::RACE), static_cast<int>(T::RACE)}, {1, 1, 1}, {1, 1, 1});
    Load();
    // XP from outside the quests: the first reward (20) already completes the level.
    Xp().AddPlayerXP(50);
    std::vector<int> claimed;
    auto claims = Model().OnQuestClaimed.Subscribe([&](QuestsModel&, const IntIdEventArgs& a) { claimed.push_back(a.ID); });
    Complete();
    EXPECT_EQ(claimed, std::vector<int>{0});
    EXPECT_EQ(Xp().PlayerLevel(), 6);
    // The gain is 50 from outside and 20 from quest 0. The other two rewards of 20 are not paid.
    EXPECT_EQ(Xp().GetPlayerXP(), DifficultyCurves::PlayerXPandLevelCurve[4] + 50 + 20);
    EXPECT_EQ(Arrays().GetBoolArray(QuestsModel::CLAIMED_QUESTS_KEY, false, 7), std::vector<bool>(7, false));
    EXPECT_FALSE(Model().GetCurrentQuests().empty());
}

// A list's rewards together pay for one level, so reaching level 6 takes both claims: the kind 9
// and the farm-food quest whose food number is 7.
TEST_F(QuestCompleterTest, AQuestOfNoKnownKindIsStillClaimedAndPaid) {
    StoreList({9, static_cast<int>(T::FARM_FOOD)}, {1, 1}, {1, 7});
    Load();
    Complete();
    EXPECT_EQ(Xp().PlayerLevel(), 6);
}

}
}
