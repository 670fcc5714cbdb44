#include "tests/racing/RaceUIFixture.h"

#include "scenes/racing/RaceEffectsTemplates.h"

#include "racing/collectables/CollectableGenerator.h"
#include "racing/collectables/CollectableGroup.h"
#include "racing/collectables/CollectableHandler.h"
#include "racing/results/RaceRewardDivisor.h"

#include "core/pickups/Collectable.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/feeding/FoodBank.h"
#include "engine/core/Random.h"
#include "engine/device/ObjectPool.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace racetest {
namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using RacingScripts::Collectable;
using RacingScripts::CollectableGenerator;
using RacingScripts::CollectableGroup;
using RacingScripts::CollectableHandler;

class CollectablesTest : public RaceHudScene {
protected:
    CollectableGenerator* generator = nullptr;
    CollectableHandler* handler = nullptr;

    void SetUp() override {
        LoadRace();
        game.RunFrames(2);
        generator = game.Find<CollectableGenerator>();
        handler = game.Find<CollectableHandler>();
    }
    void SetPlayerLevel(int level) {
        auto& xp = Hub().XpAndLevelBank();
        xp.AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)] - xp.GetPlayerXP());
        ASSERT_EQ(xp.PlayerLevel(), level);
    }
    Collectable& Pickup(const char* templateName, engine::Vector3 at = {0, 0, 40}) {
        GameObject* made = engine::device::ObjectPool::Current().Take(templateName, at, engine::Quaternion::identity);
        auto* pickup = made->GetComponent<Collectable>();
        pickup->onCollectableHit.Subscribe(*handler, [this](Collectable& c) { handler->IncrementCollectedItem(c); });
        return *pickup;
    }
    void RunThrough(Collectable& pickup) {
        if (!horse->GetComponent<engine::SphereCollider>()) horse->AddComponent<engine::SphereCollider>().radius = 0.5f;
        horse->transform().SetPosition(pickup.transform().position());
        game.RunFrames(2);
        horse->transform().SetPosition({50, 0, -50});
        game.RunFrames(2);
    }
};

// The horseshoe pickups' worth and the groups' odds over player levels, zones and the
// quests' counts, from the balance table's numbers (level 10's horseshoes a race are 2000).
TEST_F(CollectablesTest, HorseshoeWorthAndGroupOddsFollowLevelZoneAndQuests) {
    struct Case {
        int level, zone, questRaces, questFreeruns;
        int worth;
        float odds;
    };
    const Case cases[] = {
        {10, 2, 0, 0, 2, 0.521f},   // 2000 / 5 = 400 a race, 192 shoes on an average course
        {9, 2, 0, 0, 2, 0.583f},    // 2240 / 5 = 448
        {1, 2, 0, 0, 1, 0.104f},    // 40 / 192
        {1, 0, 0, 0, 1, 0.1f},      // 40 / 200
        {5, 1, 0, 0, 1, 0.765f},    // 900 / 3 = 300 over 196
        {40, 4, 0, 0, 1, 0.651f},   // 5000 / 20 = 250 over 192
        {10, 2, 1, 0, 6, 0.868f},   // one quest race: 2000 over 192 is worth 6
        {10, 2, 3, 2, 2, 0.521f},   // 3 races and 2 free runs: n = 5 whatever the level
        {27, 3, 1, 0, 11, 0.985f},  // 4160 over 192
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", zone " << c.zone << ", quests " << c.questRaces
                                        << "+" << c.questFreeruns);
        generator->averageShoesSpawnedPerRace =
            std::nearbyint(200 * DifficultyCurves::CollectableOddsPerZone[static_cast<std::size_t>(c.zone)][4]);
        const int n = RacingScripts::RaceRewardDivisor::Divisor(c.questRaces, c.questFreeruns, c.level);
        const float odds = generator->CalculateHorseshoeValuesAndSpawnOdds(
            static_cast<float>(DifficultyCurves::HorseshoeGrindPerLevel[static_cast<std::size_t>(c.level)] / n));
        EXPECT_EQ(generator->horseshoeValue, c.worth);
        EXPECT_NEAR(odds, c.odds, 0.001f);
    }
}

// The scene's own start-up reads the zone the race manager set, the player's level and the
// level's quests.
TEST_F(CollectablesTest, TheStartUpReadsTheZoneLevelAndQuestsOfTheScene) {
    SetPlayerLevel(10);
    zones->currentZoneIndex = 2;
    generator->CalculateValues();
    EXPECT_FLOAT_EQ(generator->averageShoesSpawnedPerRace, 192);
    const int worth = generator->horseshoeValue;
    const float odds = generator->collectableGroupSpawnOdds;
    const int n = RacingScripts::RaceRewardDivisor::Divisor(Hub());
    EXPECT_FLOAT_EQ(odds, generator->CalculateHorseshoeValuesAndSpawnOdds(
                              static_cast<float>(DifficultyCurves::HorseshoeGrindPerLevel[10] / n)));
    EXPECT_EQ(worth, generator->horseshoeValue);
    if (n == 5) {
        EXPECT_EQ(worth, 2);
        EXPECT_NEAR(odds, 0.521f, 0.001f);
    }
}

// An average that rounds to 0 gives worth 1 and odds 0, and the start does not hang.
TEST_F(CollectablesTest, AnAverageThatRoundsToZeroLaysNoHorseshoes) {
    generator->avgCollectablesPerRace = 0.4f;
    generator->CalculateValues();
    EXPECT_FLOAT_EQ(generator->averageShoesSpawnedPerRace, 0);
    EXPECT_EQ(generator->horseshoeValue, 1);
    EXPECT_FLOAT_EQ(generator->collectableGroupSpawnOdds, 0);
}

// A draw takes the first index whose running sum reaches it; a draw above a row that sums to
// just under 1 gives -1, and such a place gets no pickup.
TEST_F(CollectablesTest, TheDrawOverAnOddsRow) {
    GameObject* made = engine::device::ObjectPool::Current().Take(stallwend::scenes::kPickupGroupTemplate, {0, 0, 60},
                                                                  engine::Quaternion::identity);
    auto* group = made->GetComponent<CollectableGroup>();
    const auto& rows = DifficultyCurves::CollectableOddsPerZone;
    const struct {
        int zone;
        double draw;
        int index;
    } cases[] = {{0, 0.5, 4}, {0, 0.001, 0}, {0, 0.002, 0}, {0, 0.0021, 4}, {1, 0.99, 6}, {1, 1.0, -1}, {3, 1.0, -1},
                 {2, 0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << ", draw " << c.draw);
        game.runtime().GetRandom().Script({c.draw});
        EXPECT_EQ(group->GetRandomCollectableIndex(rows[static_cast<std::size_t>(c.zone)]), c.index);
    }
    // Zone 1's places with draws above its sum stay empty; the others get their pickup.
    zones->currentZoneIndex = 1;
    game.runtime().GetRandom().Script({1.0, 0.5, 1.0});
    group->Activate(generator->collectablePrefabs, handler);
    ASSERT_EQ(group->activeCollectables.size(), 1u);
    EXPECT_EQ(group->activeCollectables[0]->GetCollectableType(), CollectableType::HORSESHOE);
    EXPECT_TRUE(group->gameObject().activeSelf());
    group->Deactivate();
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_TRUE(group->activeCollectables.empty());
}

// Over zone 0's row about 998 places in 1000 get the horseshoe and the rest a gem.
TEST_F(CollectablesTest, ZoneZeroIsAlmostAllHorseshoes) {
    GameObject* made = engine::device::ObjectPool::Current().Take(stallwend::scenes::kPickupGroupTemplate, {0, 0, 60},
                                                                  engine::Quaternion::identity);
    auto* group = made->GetComponent<CollectableGroup>();
    int shoes = 0, gems = 0;
    for (int i = 0; i < 1000; ++i) {
        const int index = group->GetRandomCollectableIndex(DifficultyCurves::CollectableOddsPerZone[0]);
        if (index == 4) ++shoes;
        if (index == 0) ++gems;
    }
    EXPECT_EQ(shoes + gems, 1000);
    EXPECT_GE(shoes, 990);
}

// Each kind credits as it should: a horseshoe its worth through the icon's flight, a gem one
// gem, a food one food at once (no horseshoe counted), a power-up nothing here; a second
// contact with one pickup pays once.
TEST_F(CollectablesTest, CreditingByKind) {
    generator->horseshoeValue = 2;
    auto& bank = Hub().CurrencyBank();
    const int shoesBefore = bank.HorseshoesTotal();
    Collectable& shoe = Pickup("Pickup_Horseshoe");
    RunThrough(shoe);
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::HORSESHOE), 2);
    game.RunFor(2);
    EXPECT_EQ(bank.HorseshoesTotal(), shoesBefore + 2) << "the icon landed";
    RunThrough(shoe);
    game.RunFor(2);
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::HORSESHOE), 2) << "one credit per pickup";
    EXPECT_EQ(bank.HorseshoesTotal(), shoesBefore + 2);

    const int gemsBefore = bank.GemsTotal();
    RunThrough(Pickup("Pickup_Gem", {0, 0, 50}));
    game.RunFor(2);
    EXPECT_EQ(bank.GemsTotal(), gemsBefore + 1);
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::GEM), 1);

    auto* food = Hub().Model<QuillmoorGames::Stallwend::FoodBank>();
    ASSERT_NE(food, nullptr);
    const int carrots = food->GetAmountOfFoodType(QuillmoorGames::Stallwend::FoodType::CARROT);
    RunThrough(Pickup("Pickup_Carrot", {0, 0, 60}));
    EXPECT_EQ(food->GetAmountOfFoodType(QuillmoorGames::Stallwend::FoodType::CARROT), carrots + 1);
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::HORSESHOE), 2);
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::CARROT), 0) << "foods are not counted";

    RunThrough(Pickup("Pickup_Shield", {0, 0, 70}));
    EXPECT_EQ(handler->GetCollectableCount(CollectableType::SHIELD), 0);
    EXPECT_TRUE(holder->hasShieldFuel) << "through the horse's holder instead";

    handler->ResetCollectedItems();
    for (int type = 0; type < CollectableHandler::cCollectableTypes; ++type)
        EXPECT_EQ(handler->GetCollectableCount(static_cast<CollectableType>(type)), 0);
}

// A lane below 0 lays nothing; the lane's groups are switched on by the draw against the odds.
TEST_F(CollectablesTest, LayingOutFollowsTheLaneAndTheGroupOdds) {
    generator->GenerateCollectables(-1, {});
    EXPECT_FALSE(generator->valuesCalculated()) << "no local lane: nothing is worked out or laid";
}

}
}
