/*
 * Checks how collected rewards reach the banks: an amount is split over flying icons, and each
 * icon credits its share when it lands. The tests note a bank's total, start a flight through the
 * controller or the hub, run the game for a set time and compare. The later ones follow what is
 * still owed in the store while icons fly, through a change of scene and into the next start after
 * a killed run.
 */
#include "tests/support/HubFixture.h"

#include "core/banks/OwedCredits.h"
#include "core/tables/FoodType.h"
#include "engine/core/Templates.h"
#include "horses/feeding/FoodBank.h"
#include "ui/CollectController.h"
#include "ui/DestroyUIObject.h"

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;

class CollectTest : public HubScene {
protected:
    // The level goes into the store before the scene loads, so it is there when the scene starts.
    void SetUp() override {
        StoreLevel(5);
        Load();
    }
    CollectController& Flights() { return *game.Find<CollectController>(); }
    // Counts the live icons made from one template, which are told apart by the name a copy gets:
    // the template's name plus "(Clone)".
    int Icons(const std::string& templateName) {
        int n = 0;
        for (auto* end : engine::Object::FindObjectsOfType<DestroyUIObject>())
            if (end->gameObject().name == templateName + "(Clone)") ++n;
        return n;
    }
    // Lists what each change event added to the total during the run. Totals going 100, 105, 110
    // give {5, 5}, so the list shows the size and the number of the landings, which a final total
    // would hide.
    std::vector<int> Arrivals(engine::Event<CurrencyBank&>& changed, std::function<int()> total, double seconds) {
        std::vector<int> shares;
        int last = total();
        auto token = changed.Subscribe([&](CurrencyBank&) {
            shares.push_back(total() - last);
            last = total();
        });
        game.RunFor(seconds);
        return shares;
    }
};

// An amount flies as min(amount, cap) icons: 100 with a cap of 20 makes 20 icons of 5, 5 makes
// five of 1, and 7 with a cap of 1 makes one of 7.
TEST_F(CollectTest, SharesOfAFlightAddUpToItsAmount) {
    struct Case {
        int amount, cap;
        std::vector<int> shares;
    } cases[] = {
        {100, 20, std::vector<int>(20, 5)},
        {5, 20, {1, 1, 1, 1, 1}},
        {7, 1, {7}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.amount);
        CollectController::Flight flight{c.amount, c.cap, c.amount, c.amount, {}, {}};
        std::vector<int> shares;
        for (int i = 0; i < std::min(c.amount, c.cap); ++i) shares.push_back(CollectController::GetPointsPerCollectSprite(flight));
        EXPECT_EQ(shares, c.shares);
    }
    // Amounts that do not divide evenly must still add up. 45 over 20 icons is 2 each with 5 left
    // over, so five icons carry 3 and the other fifteen share 30.
    CollectController::Flight thirty{30, 20, 30, 30, {}, {}};
    CollectController::Flight fortyFive{45, 20, 45, 45, {}, {}};
    int sum30 = 0, sum45 = 0, threes = 0;
    for (int i = 0; i < 20; ++i) {
        sum30 += CollectController::GetPointsPerCollectSprite(thirty);
        const int s = CollectController::GetPointsPerCollectSprite(fortyFive);
        sum45 += s;
        threes += s == 3;
    }
    EXPECT_EQ(sum30, 30);
    EXPECT_EQ(sum45, 45);
    EXPECT_EQ(threes, 5);
}

TEST_F(CollectTest, RewardFlightShowsRowsFliesIconsAndCreditsEachOnArrival) {
    auto& bank = Hub().CurrencyBank();
    const int shoes = bank.HorseshoesTotal();
    const int xp = Hub().XpAndLevelBank().GetPlayerXP();
    // The first amount is horseshoes and the last player XP; the zeros between get no row, which
    // leaves two.
    Flights().AddResourcesToBankFromReward(100, 0, 0, 0, 50);
    auto& grid = *Framework().reward->transform().GetChild(0);
    ASSERT_EQ(grid.childCount(), 2);
    EXPECT_EQ(grid.GetChild(1)->gameObject().name, "RewardRow_GlobalXP(Clone)");
    EXPECT_EQ(Icons("CollectIcon_Horseshoe"), 1) << "the first icon leaves at once";
    EXPECT_EQ(bank.HorseshoesTotal(), shoes) << "nothing is credited before an icon lands";
    game.RunFor(0.35);
    EXPECT_EQ(Icons("CollectIcon_Horseshoe"), 2) << "0.3 s apart";
    // The last of 20 icons leaves after 19 gaps of 0.3 s, at 5.7 s, so 8 more seconds cover its
    // landing. All 20 shares are still to come here, as none has landed in the first 0.35 s.
    auto shares = Arrivals(bank.HorseshoesChanged, [&] { return bank.HorseshoesTotal(); }, 8);
    EXPECT_EQ(shares, std::vector<int>(20, 5));
    EXPECT_EQ(bank.HorseshoesTotal(), shoes + 100);
    EXPECT_EQ(Hub().XpAndLevelBank().GetPlayerXP(), xp + 50);
    EXPECT_FALSE(grid.GetChild(0)->gameObject().activeInHierarchy()) << "the rows close after 2 s";
}

TEST_F(CollectTest, WorldPickupOfSevenHorseshoesFliesOneIconWorthSeven) {
    auto& bank = Hub().CurrencyBank();
    const int shoes = bank.HorseshoesTotal();
    Flights().AddResourcesToBankFromWorld(7, 0, 0, 0, 0, engine::Vector3(3, 0, 5));
    EXPECT_EQ(Icons("CollectIcon_Horseshoe"), 1);
    // Longer than the 0.3 s between icons, so a second icon would be out by now if the pickup were
    // split.
    game.RunFor(0.4);
    EXPECT_EQ(Icons("CollectIcon_Horseshoe"), 1);
    game.RunFor(1);
    EXPECT_EQ(bank.HorseshoesTotal(), shoes + 7);
}

TEST_F(CollectTest, WorldGemPickupFliesOneGemAndNoHorseshoe) {
    const int gems = Hub().CurrencyBank().GemsTotal();
    Flights().AddResourcesToBankFromWorld(0, 1, 0, 0, 0, engine::Vector3(3, 0, 5));
    EXPECT_EQ(Icons("CollectIcon_Gem"), 1);
    EXPECT_EQ(Icons("CollectIcon_Horseshoe"), 0);
    game.RunFor(1);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems + 1);
}

TEST_F(CollectTest, FoodFlightAddsToTheStockAndABadFoodFliesNothing) {
    auto* stock = Hub().Model<FoodBank>();
    ASSERT_NE(stock, nullptr);
    const int carrots = stock->GetAmountOfFoodType(FoodType::CARROT);
    Flights().AddFoodToBank(FoodType::CARROT, 1, {0, 0, 0}, {100, 100, 0}, false);
    EXPECT_EQ(Icons("CollectIcon_Carrot"), 1);
    // This second call must neither fly an icon nor change the carrots, so the stock ends up just
    // one higher.
    Flights().AddFoodToBank(static_cast<FoodType>(9), 1, {0, 0, 0}, {100, 100, 0}, false);
    game.RunFor(1);
    EXPECT_EQ(stock->GetAmountOfFoodType(FoodType::CARROT), carrots + 1);
}

TEST_F(CollectTest, FoodReachesTheStockAtOnceWhenNoIconCanFly) {
    auto* stock = Hub().Model<FoodBank>();
    ASSERT_NE(stock, nullptr);
    // Without the framework there is nothing to make an icon with. No frame runs between the call
    // and the check, so the food has to be credited within the call itself.
    engine::Object::Destroy(game.Find<UIFramework>());
    Flights().AddFoodToBank(FoodType::PUMPKIN, 2, {0, 0, 0}, {100, 100, 0}, false);
    EXPECT_EQ(stock->GetAmountOfFoodType(FoodType::PUMPKIN), 2);
    EXPECT_EQ(Icons("CollectIcon_Pumpkin"), 0);
}

// The flights start at 0, 0.5 and 0.9 s, while the first is still sending out icons. The sum 100 +
// 13 + 30 = 143 fails if one flight's landing takes a share from another or pays it twice.
TEST_F(CollectTest, OverlappingFlightsCreditExactlyTheirOwnAmounts) {
    auto& bank = Hub().CurrencyBank();
    const int shoes = bank.HorseshoesTotal();
    Flights().AddResourcesToBankFromReward(100, 0, 0, 0, 0);
    game.RunFor(0.5);
    Flights().AddResourcesToBankFromWorld(13, 0, 0, 0, 0, engine::Vector3(1, 0, 1));
    game.RunFor(0.4);
    Flights().AddResourcesToBankFromReward(30, 0, 0, 0, 0);
    game.RunFor(10);
    EXPECT_EQ(bank.HorseshoesTotal(), shoes + 143);
}

TEST_F(CollectTest, IconsStillInTheAirAreCreditedWhenTheSceneEnds) {
    const int shoes = Hub().CurrencyBank().HorseshoesTotal();
    const int gems = Hub().CurrencyBank().GemsTotal();
    Flights().AddResourcesToBankFromReward(100, 4, 0, 0, 0);
    game.RunFor(1.2);
    // Makes sure that some horseshoes are still in the air, or the scene change would have nothing
    // left to credit.
    ASSERT_LT(Hub().CurrencyBank().HorseshoesTotal(), shoes + 100);
    ASSERT_TRUE(game.LoadScene("Other"));
    // The hub belonged to the scene that ended, so the totals are read from the store.
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt("Horseshoes"), shoes + 100);
    EXPECT_EQ(game.runtime().GetProtectedPrefs().GetInt("Gems"), gems + 4);
}

TEST_F(CollectTest, HubForwardsItsRewardOperationsToTheFlights) {
    const int gems = Hub().CurrencyBank().GemsTotal();
    Hub().AddResourcesToBankFromReward(0, 2, 0, 0, 0);
    EXPECT_EQ(Icons("CollectIcon_Gem"), 1);
    game.RunFor(2);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems + 2);
}

// What flights still owe is kept in the store while they fly, from the step that starts them, so
// a game killed meanwhile loses none of it; the landings take it off as they pay it.
TEST_F(CollectTest, WhatIsStillFlyingIsOwedInTheStoreUntilItLands) {
    auto& bank = Hub().CurrencyBank();
    // A second view of the same store, through which the test sees the debts the flights record.
    OwedCredits owed(game.runtime().GetProtectedPrefs());
    const int shoes = bank.HorseshoesTotal();
    const int gems = bank.GemsTotal();
    Flights().AddResourcesToBankFromReward(100, 4, 0, 0, 0);
    EXPECT_EQ(owed.Owed(OwedCredits::HORSESHOES), 100) << "owed in the step that started them";
    EXPECT_EQ(owed.Owed(OwedCredits::GEMS), 4);
    game.RunFor(1.2);
    ASSERT_LT(bank.HorseshoesTotal(), shoes + 100) << "still flying";
    // Paid and owed always have to make up the whole: with 15 landed, 85 must still be owed. A
    // landing that credits without taking off its debt, or the reverse, breaks the sum.
    EXPECT_EQ(bank.HorseshoesTotal() - shoes + owed.Owed(OwedCredits::HORSESHOES), 100);
    EXPECT_EQ(bank.GemsTotal() - gems + owed.Owed(OwedCredits::GEMS), 4);
    game.RunFor(10);
    EXPECT_EQ(bank.HorseshoesTotal(), shoes + 100);
    EXPECT_TRUE(owed.Accounts().empty()) << "a settled debt leaves no trace";
}

// What a killed run still owed (its flights, a level's or a race's reward, a meal's energy) is paid
// into each bank when the next play scene starts, and owed no more.
class CollectSettle : public HubScene {};

// This fixture leaves loading to the test, because the debts have to be in the store before the
// play scene starts and pays them.
TEST_F(CollectSettle, WhatAKilledRunStillOwedIsPaidWhenThePlaySceneStarts) {
    StoreLevel(5);
    game.runtime().GetArrayPrefs().SetIntArray("Energy", std::vector<int>(20, 1));
    OwedCredits owed(game.runtime().GetProtectedPrefs());
    owed.Owe(OwedCredits::HORSESHOES, 70);
    owed.Owe(OwedCredits::GEMS, 3);
    owed.Owe(OwedCredits::FoodOf(static_cast<int>(FoodType::CARROT)), 2);
    owed.Owe(OwedCredits::EnergyOf(0), 2);
    owed.Owe(OwedCredits::HorseXPOf(0), 6);
    // The fallbacks 4000 and 20 count when the store holds no total yet, and have to match what
    // the banks then start with.
    const int shoes = game.runtime().GetProtectedPrefs().GetInt("Horseshoes", 4000);
    const int gems = game.runtime().GetProtectedPrefs().GetInt("Gems", 20);
    Load();
    EXPECT_EQ(Hub().CurrencyBank().HorseshoesTotal(), shoes + 70);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems + 3);
    EXPECT_EQ(game.runtime().GetArrayPrefs().GetIntArray("FoodStorage")[static_cast<int>(FoodType::CARROT)], 2);
    // Slot 0 started at 1 and was owed 2.
    EXPECT_EQ(game.runtime().GetArrayPrefs().GetIntArray("Energy")[0], 3);
    EXPECT_EQ(Hub().XpAndLevelBank().GetHorseXP(0), 6);
    EXPECT_TRUE(owed.Accounts().empty());
}

}
}
