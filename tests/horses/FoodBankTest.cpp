/*
 * Checks the player's food stock and the energy figures of the foods. FoodBank keeps one count per
 * food type, writes the whole array on each accepted change and raises FoodCountChanged, while
 * refused calls do neither. FoodPropertyHolder needs no stores: it maps a wanted energy to a food
 * and prices a mix of foods that reaches it.
 */
#include "horses/feeding/FoodBank.h"
#include "horses/feeding/FoodPropertyHolder.h"

#include "core/tables/DifficultyCurves.h"
#include "tests/support/GameRuntimeTest.h"

#include <climits>

namespace QuillmoorGames::Stallwend {
namespace {

class FoodBankTest : public GameRuntimeTest {
protected:
    // Call this after preparing the stock, so that raised counts only the changes under test. The
    // subscription is held in a member to keep it beyond this call.
    void Count(FoodBank& bank) {
        sub = bank.FoodCountChanged.Subscribe([this](FoodBank&, const EventArgs&) { ++raised; });
    }

    int raised = 0;
    engine::Subscription sub;
};

TEST_F(FoodBankTest, AddingStoresTheWholeStockAndRaises) {
    FoodBank bank(Arrays());
    Count(bank);
    bank.AddFood(FoodType::PUMPKIN, 3);
    // Adding zero is still an accepted change, which is why two events are expected below.
    bank.AddFood(static_cast<int>(FoodType::APPLE), 0);
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::PUMPKIN), 3);
    EXPECT_EQ(Arrays().GetIntArray("FoodStorage"), (std::vector<int>{0, 0, 0, 3, 0}));
    EXPECT_EQ(raised, 2);
    FoodBank later(Arrays());
    EXPECT_EQ(later.GetAmountOfFoodType(FoodType::PUMPKIN), 3);
}

TEST_F(FoodBankTest, UsingMoreThanHeldChangesNothing) {
    FoodBank bank(Arrays());
    bank.AddFood(FoodType::CARROT, 1);
    Count(bank);
    EXPECT_FALSE(bank.UseFood(FoodType::CARROT, 2));
    // A negative amount is refused too; subtracting it would otherwise add food.
    EXPECT_FALSE(bank.UseFood(FoodType::CARROT, -1));
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::CARROT), 1);
    EXPECT_EQ(Arrays().GetIntArray("FoodStorage")[1], 1);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(bank.UseFood(FoodType::CARROT, 1));
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::CARROT), 0);
    EXPECT_EQ(raised, 1);
}

TEST_F(FoodBankTest, UsingZeroWithNoneHeldSucceedsStoresAndRaises) {
    FoodBank bank(Arrays());
    Count(bank);
    EXPECT_TRUE(bank.UseFood(FoodType::APPLE, 0));
    EXPECT_EQ(raised, 1);
    // The array store writes into the plain store, so the key appears there even though the stock
    // is still all zeros.
    EXPECT_TRUE(Plain().HasKey("FoodStorage"));
}

TEST_F(FoodBankTest, FirstFoodAvailableAndAnyFood) {
    FoodBank bank(Arrays());
    EXPECT_FALSE(bank.PlayerHasAnyFood());
    // Apple is also the answer when nothing is held, so callers have to ask PlayerHasAnyFood to
    // tell the two cases apart.
    EXPECT_EQ(bank.GetFirstFoodTypeAvailable(), FoodType::APPLE);
    bank.AddFood(FoodType::WATERMELON, 2);
    EXPECT_TRUE(bank.PlayerHasAnyFood());
    EXPECT_EQ(bank.GetFirstFoodTypeAvailable(), FoodType::WATERMELON);
}

TEST_F(FoodBankTest, TypesThatAreNotFoodsAndHugeCountsAreSafe) {
    FoodBank bank(Arrays());
    Count(bank);
    bank.AddFood(-1, 3);
    bank.AddFood(5, 3);
    // An unknown type is refused even for an amount of zero, which succeeds for a real food.
    EXPECT_FALSE(bank.UseFood(static_cast<FoodType>(7), 0));
    EXPECT_EQ(bank.GetAmountOfFoodType(static_cast<FoodType>(-1)), 0);
    EXPECT_EQ(bank.GetAmountOfFoodType(static_cast<FoodType>(5)), 0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(rt.Logs().Contains("not a food"));
    bank.AddFood(FoodType::BANANA, INT_MAX);
    // The sum stops at INT_MAX instead of overflowing into a negative stock.
    bank.AddFood(FoodType::BANANA, 10);
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::BANANA), INT_MAX);
}

TEST_F(FoodBankTest, AShortStoredStockIsPadded) {
    Arrays().SetIntArray("FoodStorage", {4, 2});
    FoodBank bank(Arrays());
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::CARROT), 2);
    EXPECT_EQ(bank.GetAmountOfFoodType(FoodType::WATERMELON), 0);
    bank.AddFood(FoodType::WATERMELON, 1);
    // The two stored counts keep their places and the missing ones become 0, so the next write
    // saves all five.
    EXPECT_EQ(Arrays().GetIntArray("FoodStorage"), (std::vector<int>{4, 2, 0, 0, 1}));
}

TEST(FoodPropertyHolder, EnergyAndBestFood) {
    EXPECT_EQ(FoodPropertyHolder::NumFoodTypes, 5);
    EXPECT_EQ(FoodPropertyHolder::GetFoodEnergyValue(FoodType::PUMPKIN), 38);
    EXPECT_EQ(FoodPropertyHolder::GetFoodEnergyValue(static_cast<FoodType>(5)), 0);
    // The pairs sit on the borders between foods: a pumpkin gives 38, so 38 still picks it and 39
    // moves on to watermelon, which also serves everything larger.
    const std::pair<int, FoodType> cases[] = {
        {0, FoodType::APPLE},   {5, FoodType::APPLE},    {6, FoodType::CARROT},      {8, FoodType::BANANA},
        {38, FoodType::PUMPKIN}, {39, FoodType::WATERMELON}, {5000, FoodType::WATERMELON},
    };
    for (const auto& [energy, food] : cases) {
        SCOPED_TRACE(energy);
        EXPECT_EQ(FoodPropertyHolder::GetBestFoodForEnergy(energy), food);
    }
}

TEST(FoodPropertyHolder, GreedyFoodMixPricesAnEnergy) {
    // Both start at -1 so that a result of 0 proves the call wrote them.
    float time = -1;
    int horseshoes = -1;
    FoodPropertyHolder::FoodCostsToReachEnergy(20, time, horseshoes);
    // An energy of 20 is priced as one whole pumpkin, although a pumpkin gives 38.
    EXPECT_EQ(horseshoes, DifficultyCurves::FoodTypesCosts[3]);
    EXPECT_FLOAT_EQ(time, 6.0f);
    FoodPropertyHolder::FoodCostsToReachEnergy(200, time, horseshoes);
    EXPECT_EQ(horseshoes, 240);
    EXPECT_FLOAT_EQ(time, 24.0f);
    FoodPropertyHolder::FoodCostsToReachEnergy(0, time, horseshoes);
    EXPECT_EQ(horseshoes, 0);
    EXPECT_FLOAT_EQ(time, 0.0f);
    // A negative energy costs nothing, just like zero.
    FoodPropertyHolder::FoodCostsToReachEnergy(-8, time, horseshoes);
    EXPECT_EQ(horseshoes, 0);
}

}
}
