/*
 * Runs two games in one process and checks that a model uses the stores of the game it was built
 * with, not those of the runtime that happens to be current. The fixture loads the same play scene
 * in both games and gathers the models of each in a profile. The first test interleaves changes
 * while the other game is current and then compares both stores; the second builds a model under
 * the other game's runtime and looks at what it read.
 */
#include "core/banks/VipPointsBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/feeding/FeedModel.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/stables/StablesModel.h"
#include "scenes/PlayScaffold.h"
#include "tests/support/TestGame.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
namespace {

// Two games alive in one process (as the race tests run five clients): whichever runtime is
// current, every bank and record holder writes only into the stores it was handed.
class TwoProfilesTest : public ::testing::Test {
protected:
    // The models of one game: its hub with the banks and the food stock, its process-wide
    // record holders, and the models the scene components own.
    struct Profile {
        // Members are initialized in the order they are declared, so the hub's scene is loaded
        // before the record holders are fetched. The game, the hub and the two holders are
        // references and must outlive the profile, while vip and feed are its own objects, built
        // directly on this game's stores.
        explicit Profile(test::TestGame& game)
            : game(game),
              hub(LoadHub(game)),
              records(game.runtime().Single<HorseDataManager>()),
              unlocks(game.runtime().Single<MainScene::UnlockedAccessoryHolder>()),
              vip(game.runtime().GetProtectedPrefs()),
              feed(game.runtime().GetStores()) {}

        test::TestGame& game;
        OversightModel& hub;
        HorseDataManager& records;
        MainScene::UnlockedAccessoryHolder& unlocks;
        VipPointsBank vip;
        FeedModel feed;

        // Key names without their values; a key listed by two stores of the game counts once.
        std::set<std::string> Keys() const {
            std::set<std::string> keys;
            for (const auto& entry : game.runtime().GetStores().List()) keys.insert(entry.key);
            return keys;
        }
        engine::prefs::Stores& Stores() const { return game.runtime().GetStores(); }
    };

    // Registers the scaffold with this game's own scene manager, loads it and returns the hub
    // found in the scene. A failed load is recorded without stopping, since the fatal assertions
    // need a function that returns void.
    static OversightModel& LoadHub(test::TestGame& game) {
        game.runtime().GetSceneManager().Register("Play", [](engine::Scene& scene) {
            stallwend::scenes::AddPlayScaffold(scene);
        });
        EXPECT_TRUE(game.LoadScene("Play"));
        engine::Runtime::Scope scope(game.runtime());
        return *game.Find<OversightModel>();
    }

    // The games are declared before the profiles because a profile loads its game's scene while it
    // is constructed; destruction runs the other way round, so the references stay valid.
    test::TestGame firstGame{1};
    test::TestGame secondGame{2};
    Profile first{firstGame};
    Profile second{secondGame};
};

TEST_F(TwoProfilesTest, InterleavedChangesMadeWhileTheOtherGameIsCurrentLandInTheirOwnStores) {
    // One change, the profile it is made on and the profile whose runtime is current meanwhile.
    // The two differ in all the steps below, so a write that followed the current runtime would
    // land in the wrong store.
    struct Step {
        Profile& changed;
        Profile& current;
        std::function<void(Profile&)> change;
    };
    const std::vector<Step> steps{
        {first, second, [](Profile& p) { p.hub.CurrencyBank().AddGems(5); }},
        {second, first, [](Profile& p) { p.hub.CurrencyBank().UseGems(7); }},
        {first, second, [](Profile& p) { p.hub.XpAndLevelBank().AddHorseXP(2, 40); }},
        {second, first, [](Profile& p) { p.hub.XpAndLevelBank().AddPlayerXP(100); }},
        {first, second, [](Profile& p) { p.hub.EnergyBank().AddEnergy(2, 3); }},
        {second, first, [](Profile& p) { p.hub.Model<FoodBank>()->AddFood(FoodType::APPLE, 1); }},
        {first, second, [](Profile& p) { p.hub.Model<FoodBank>()->AddFood(FoodType::CARROT, 4); }},
        {second, first, [](Profile& p) { p.feed.FoodGivenToAnotherPlayer(FoodType::BANANA); }},
        {first, second, [](Profile& p) { p.records.AddNewHorseData(2, std::make_shared<HorseData>()); }},
        {second, first, [](Profile& p) { p.records.AddNewHorseData(5, std::make_shared<HorseData>()); }},
        {first, second, [](Profile& p) { p.unlocks.UnlockItemForHorse(2, Accessory(AccessoryType::HEAD, 3)); }},
        {second, first, [](Profile& p) { p.vip.GrantPoints(30); }},
    };
    for (const Step& step : steps) {
        engine::Runtime::Scope scope(step.current.game.runtime());
        step.change(step.changed);
    }

    auto& a = first.Stores();
    auto& b = second.Stores();
    // Both games start with 20 gems: 20 + 5 = 25 here and 20 - 7 = 13 in the other. The default of
    // -1 makes a missing key fail the check.
    EXPECT_EQ(a.Protected().GetInt("Gems", -1), 25);
    EXPECT_EQ(b.Protected().GetInt("Gems", -1), 13);
    EXPECT_EQ(a.Arrays().GetIntArray("HorseXP").at(2), 40);
    EXPECT_EQ(b.Protected().GetInt("GlobalXP", -1), 100);
    EXPECT_EQ(a.Arrays().GetIntArray("Energy").at(2), 3);
    // The slots follow the food type: apples in 0, carrots in 1, bananas in 2.
    EXPECT_EQ(a.Arrays().GetIntArray("FoodStorage"), (std::vector<int>{0, 4, 0, 0, 0}));
    EXPECT_EQ(b.Arrays().GetIntArray("FoodStorage"), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(b.Arrays().GetIntArray("FoodGivenToday"), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(a.Protected().GetInt("HorseData_2_StableID", -1), 2);
    EXPECT_EQ(b.Protected().GetInt("HorseData_5_StableID", -1), 5);
    // The unlock array is shifted by one: accessory value 3 is flagged at index 2.
    EXPECT_TRUE(a.Arrays().GetBoolArray("HorseUnlockData_2_Head").at(2));
    EXPECT_EQ(b.Protected().GetInt("VipPoints", -1), 30);

    // Nothing of one profile is in the other's store.
    const auto keysOfFirst = first.Keys();
    const auto keysOfSecond = second.Keys();
    // Gems and FoodStorage are left out of these lists because both games changed them, so those
    // keys are in both stores.
    for (const char* key : {"HorseXP", "Energy", "HorseData_2_StableID", "HorseUnlockData_2_Head"}) {
        EXPECT_TRUE(keysOfFirst.contains(key)) << key;
        EXPECT_FALSE(keysOfSecond.contains(key)) << key;
    }
    for (const char* key : {"GlobalXP", "FoodGivenToday", "LastFoodGivenDate", "HorseData_5_StableID", "VipPoints"}) {
        EXPECT_TRUE(keysOfSecond.contains(key)) << key;
        EXPECT_FALSE(keysOfFirst.contains(key)) << key;
    }
}

// What a model reads when it is made comes from the game's own stores too: the stables' unlock
// curve follows the game version stored for that game.
TEST_F(TwoProfilesTest, AModelMadeWhileTheOtherGameIsCurrentReadsItsOwnStores) {
    first.Stores().Protected().SetInt("GameVersion", 2);
    // Entry 6 of the curve is the experience that reaches level 7, as levels count from 1 and
    // entries from 0. Version and experience are set before the model is made, since it works out
    // its stables from them.
    first.hub.XpAndLevelBank().AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[6]);
    engine::Runtime::Scope scope(secondGame.runtime());
    MainScene::StablesModel stables(first.hub, first.Stores());
    EXPECT_EQ(stables.GetOwnedStablesCount(), 2) << "level 7 opens a third stable only before version 2";
}

}
}
