/*
 * Checks the rules of racing at two scales. The Rules tests write levels, energy and jump counts
 * straight into the stores, build a hub and single components around them, call one method at a
 * time and read the outcome from public fields, events or the stores again. The FreeRunContinue
 * tests run a whole race world with one manager, empty the energy bank to bring up the continue
 * offer, and step the clock past its limits. In that world the banks are reached inside With,
 * which runs the given code for one player.
 */
#include "tests/racing/RaceUnits.h"
#include "tests/racing/RaceWorld.h"
#include "tests/support/ShownObjects.h"

#include "racing/agents/JumpStatMonitor.h"
#include "racing/agents/RaceHorseAgent.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/XpOnDistanceGainer.h"
#include "racing/states/RaceQualifier.h"
#include "racing/states/StateRaceActive.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"

#include "engine/core/Random.h"
#include "engine/prefs/Stores.h"

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::GameMode;

// The helpers set up a player through the stores and not through the banks, so the tests call
// Level and Energy first and make the hub afterwards.
class Rules : public racetest::RaceUnits {
protected:
    // The curve is indexed from 0, so level 10 stores entry 9, the XP at which that level begins.
    // The level must be at least 1: a 0 would turn into a huge index in the cast.
    void Level(int level) {
        game.runtime().GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)]);
    }
    // Fills all 20 horse slots and gives energy to slot 0 alone, the slot the hit and continue
    // tests spend from.
    void Energy(int energy) {
        std::vector<int> all(20, 0);
        all[0] = energy;
        game.runtime().GetArrayPrefs().SetIntArray("Energy", all);
    }
    // Every call makes another GameController, so a test calls this once and keeps the reference.
    QuillmoorGames::Stallwend::OversightModel& Hub() {
        auto& hub = engine::GameObject::Create("GameController").AddComponent<QuillmoorGames::Stallwend::OversightModel>();
        return hub;
    }
};

TEST_F(Rules, FreeRunZonesRiseStrictlyPastTheirDistancesAndStopAtFour) {
    int reached = 0, changed = 0;
    auto a = zones->ZoneReached.Subscribe([&] { ++reached; });
    auto b = zones->ZoneChanged.Subscribe([&] { ++changed; });
    // The limits at 50 and 250 are tried from both sides: exactly 50 stays in zone 0 and 50.01
    // enters zone 1. The list must rise, because the zones carry over from one step to the next.
    const std::pair<float, int> steps[] = {{50.0f, 0}, {50.01f, 1}, {250.0f, 1}, {250.5f, 2}, {501, 3}, {851, 4}, {5000, 4}};
    for (auto [distance, zone] : steps) {
        zones->UpdateDistance(distance);
        EXPECT_EQ(zones->currentZoneIndex, zone) << distance;
    }
    // Seven updates give only four events: 50, 250 and 5000 leave the zone as it was and raise
    // nothing.
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(changed, 4);
    // A listener to ZoneChanged can't take the event as proof that the index moved: here it stays
    // 4 while the count goes from 4 to 5.
    zones->GoToZone(5);
    EXPECT_EQ(zones->currentZoneIndex, 4) << "no zone 5";
    EXPECT_EQ(changed, 5) << "but the change is still told";
}

TEST_F(Rules, OnlyAStrictlyLongerRunReplacesTheHighScore) {
    game.runtime().GetProtectedPrefs().SetFloat("freerunHighScore", 120.0f);
    // A run equal to the stored 120 is no new record; 120.5 is. The distance is set by hand after
    // Reset, so no horse has to run it.
    const std::pair<float, bool> runs[] = {{120.0f, false}, {90.0f, false}, {120.5f, true}};
    for (auto [distance, better] : runs) {
        zones->Reset();
        zones->totalDis = distance;
        zones->SetHighScoreIfCan();
        EXPECT_EQ(zones->newHighScoreAchieved, better) << distance;
    }
    EXPECT_FLOAT_EQ(game.runtime().GetProtectedPrefs().GetFloat("freerunHighScore"), 120.5f);
}

TEST_F(Rules, EachHitCostsTheLevelsShareOfEnergyAndTheLastLifeEverything) {
    struct Case { int level; int energy; int afterFirstHit; };
    // The first hit takes 5 of 5 at level 3, 12 of 24 at level 10 and 26 of 77 at level 25, so the
    // cost follows the level and is no fixed amount.
    const Case cases[] = {{3, 5, 0}, {10, 24, 12}, {25, 77, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Level(c.level);
        Energy(c.energy);
        auto& hub = Hub();
        auto& energy = engine::GameObject::Create("Horse").AddComponent<EnergyDepletionController>();
        energy.Initialize(hub);
        energy.canDepleteOnHit = true;
        energy.DepeleteOnObstacleHit();
        EXPECT_EQ(hub.EnergyBank().GetHorseEnergy(0), c.afterFirstHit);
        // No time passes between these two hits, so the second falls into the cooldown and costs
        // nothing.
        energy.DepeleteOnObstacleHit();
        EXPECT_EQ(hub.EnergyBank().GetHorseEnergy(0), c.afterFirstHit) << "cooling down";
        // Over a second passes before the third hit, so that the flag is what holds the energy
        // here and not the hit just before.
        energy.canDepleteOnHit = false;
        game.RunFor(1.1);
        energy.DepeleteOnObstacleHit();
        EXPECT_EQ(hub.EnergyBank().GetHorseEnergy(0), c.afterFirstHit) << "a shield keeps the energy";
    }
}

TEST_F(Rules, DistanceGivesHorseXpByTheZoneOneTickAFrame) {
    auto& hub = Hub();
    auto& gainer = engine::GameObject::Create("Gainer").AddComponent<XpOnDistanceGainer>();
    gainer.oversightModel = &hub;
    engine::GameObject& horse = engine::GameObject::Create("Target");
    // The target comes first, then its position is taken as the starting point, so the first step
    // counts as one unit from the origin.
    gainer.SetNewTarget(horse.transform());
    gainer.SetPreviousPositionToCurrentPosition();
    gainer.canGainXp = true;
    zones->GoToZone(4);
    // One frame per step lets the gainer see each unit by itself. The sum reaches 2 on every
    // second step, ticks and starts again from 0: ticks at steps 2, 4, 6, 8 and 10 make 5 times 2
    // XP. Carrying the rest over 1.41 along would give more ticks than that.
    for (int step = 1; step <= 10; ++step) {
        horse.transform().SetPosition({0, 0, static_cast<float>(step)});
        game.RunFrames(1);
    }
    // Ten units in steps of one: a tick each time more than 1.41 units have gathered, 2 XP in zone 4.
    EXPECT_EQ(game.runtime().GetArrayPrefs().GetIntArray("HorseXP", 20, 0)[0], 10);
}

TEST_F(Rules, TheQualifierNeedsTheRaceCostAndAFullBarAndTellsEveryChange) {
    Level(10);
    // These tables are indexed by the level itself, unlike the XP curve, which takes the level
    // less one.
    const int cost = DifficultyCurves::RequiredEnergyToRace[10];
    const int full = DifficultyCurves::MaxEnergyPerPlayerLevel[10];
    // Exactly the race cost is enough to race. A free run asks for the full bar, so it is open at
    // this point only if the two tables hold the same number for the level.
    Energy(cost);
    auto& hub = Hub();
    RaceQualifier* qualifier = hub.Model<RaceQualifier>();
    ASSERT_NE(qualifier, nullptr);
    EXPECT_TRUE(qualifier->isEligibleToRace);
    EXPECT_EQ(qualifier->isEligibleToFreeRun, cost == full);
    // Collected only from here on, so each list holds one entry per bank change: one below the
    // cost gives false, a full bar added gives true, and the change in slot 3 gives true again.
    // The events come with every check, even when the answer is the same as before.
    std::vector<bool> race, freeRun;
    auto a = qualifier->RaceEligibiltyChanged.Subscribe([&](bool v) { race.push_back(v); });
    auto b = qualifier->FreeRunEligibiltyChanged.Subscribe([&](bool v) { freeRun.push_back(v); });
    hub.EnergyBank().UseEnergy(0, 1);
    hub.EnergyBank().AddEnergy(0, full);
    hub.EnergyBank().AddEnergy(3, 5);
    EXPECT_EQ(race, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(freeRun, (std::vector<bool>{false, true, true})) << "another slot's change re-checks the selected horse";
}

TEST_F(Rules, AgentsClearAboutAsOftenAsThePlayerAndAlwaysErrInZoneZero) {
    auto& store = game.runtime().GetProtectedPrefs();
    store.SetInt("obstaclesCleared", 30);
    store.SetInt("obstaclesFailed", 10);
    auto& monitor = engine::GameObject::Create("Stats").AddComponent<JumpStatMonitor>();
    // 30 cleared out of 40 jumps.
    EXPECT_FLOAT_EQ(monitor.AvgObstacleClearPercent(), 0.75f);
    engine::GameObject& horse = Horse(true);
    auto& agent = horse.AddComponent<RaceHorseAgent>();
    zones->GoToZone(2);
    // The skill is drawn at random within 10 points of the player's 75 percent, so many draws are
    // held against 65 and 85, with a little room for float rounding.
    for (int draw = 0; draw < 50; ++draw) {
        agent.CalculateAISkill();
        EXPECT_GE(agent.percChanceToClearJump, 65.0f - 1e-3f);
        EXPECT_LE(agent.percChanceToClearJump, 85.0f + 1e-3f);
    }
    zones->GoToZone(0);
    agent.CalculateAISkill();
    EXPECT_FLOAT_EQ(agent.percChanceToClearJump, 0.0f);
    game.RunFrames(1);
    auto* judge = horse.GetComponent<ObstacleCollisionDetector>();
    // With a chance of 0 the agent errs when the roll is above the chance, so a roll of exactly 0
    // still clears the jump.
    const std::pair<double, bool> rolls[] = {{0, false}, {1, true}, {99, true}};
    for (auto [roll, errs] : rolls) {
        // Cleared before each roll, or an error from the roll before would count for this one.
        judge->errorTime = 0;
        engine::Random::Current().Script({roll, 0.3});
        agent.CalculateJumpClearOdds();
        EXPECT_EQ(judge->errorTime > 0, errs) << roll;
    }
}

TEST_F(Rules, AResetRecordReadsAnAverageOfZeroAtOnce) {
    auto& store = game.runtime().GetProtectedPrefs();
    store.SetInt("obstaclesCleared", 3);
    store.SetInt("obstaclesFailed", 1);
    auto& monitor = engine::GameObject::Create("Stats").AddComponent<JumpStatMonitor>();
    // One more clear makes 4 out of 5, so the average follows a new result without a reload.
    monitor.StoreJumpResult(true);
    EXPECT_FLOAT_EQ(monitor.AvgObstacleClearPercent(), 0.8f);
    monitor.ResetStats();
    EXPECT_FLOAT_EQ(monitor.AvgObstacleClearPercent(), 0.0f);
    // The default of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(store.GetInt("obstaclesCleared", -1), 0);
    EXPECT_EQ(store.GetInt("obstaclesFailed", -1), 0);
}

TEST(FreeRunContinue, PricesRiseWithEachContinueAndAnOfferIsBoughtOnceOnly) {
    racetest::RaceWorld world(1, 4, true);
    auto* active = world.StartFreeRunWithGems();
    RaceManager& manager = world.Manager(0);
    const int gems = world.With(0, [&] { return manager.oversightModel->CurrencyBank().GemsTotal(); });
    // The price is 2 for the first continue and 4 after one has been bought.
    EXPECT_EQ(active->CalculateContinueCost(), 2);
    world.With(0, [&] { active->ContinueRace(); });
    EXPECT_EQ(world.With(0, [&] { return manager.oversightModel->CurrencyBank().GemsTotal(); }), gems) << "no offer runs";
    world.With(0, [&] { manager.oversightModel->EnergyBank().UseEnergy(0, 1000); });
    EXPECT_TRUE(active->continueOffered);
    // The first call uses up the offer, so the second finds none. Were both paid, the gems would
    // fall by more than 2.
    world.With(0, [&] { active->ContinueRace(); active->ContinueRace(); });
    EXPECT_EQ(world.With(0, [&] { return manager.oversightModel->CurrencyBank().GemsTotal(); }), gems - 2) << "once per offer";
    EXPECT_EQ(active->cContinuations, 1);
    EXPECT_EQ(active->CalculateContinueCost(), 4);
    world.RunFor(3);
    world.With(0, [&] { manager.oversightModel->EnergyBank().UseEnergy(0, 1000); });
    world.RunFor(7.1);
    EXPECT_EQ(world.State(0), RACESTATUS::COMPLETE) << "2 s plus the 5 s offer after the energy ran out";
}

// A continue the player cannot pay takes nothing, keeps the offer open and says why: the race scene
// has no gem store to open instead.
TEST(FreeRunContinue, AContinueThePlayerCannotPayTakesNothingAndSaysWhy) {
    racetest::RaceWorld world(1, 4, true);
    auto* active = world.StartFreeRunWithGems();
    RaceManager& manager = world.Manager(0);
    world.With(0, [&] {
        auto& bank = manager.oversightModel->CurrencyBank();
        // Leaves a single gem, one short of the first price of 2.
        bank.UseGems(bank.GemsTotal() - 1);
        manager.oversightModel->EnergyBank().UseEnergy(0, 1000);
    });
    ASSERT_TRUE(active->continueOffered);
    ASSERT_EQ(active->CalculateContinueCost(), 2);
    world.With(0, [&] { active->ContinueRace(); });
    EXPECT_EQ(active->cContinuations, 0);
    EXPECT_EQ(world.With(0, [&] { return manager.oversightModel->CurrencyBank().GemsTotal(); }), 1);
    EXPECT_TRUE(active->continueOffered) << "the offer stays open";
    const std::string shown = world.With(0, [] { return test::ShownText("UI Root/Info/InfoBackground/InfoLabel"); });
    EXPECT_EQ(shown, StateRaceActive::NOT_ENOUGH_GEMS_TERM) << "the toast, as its term where no texts are loaded";
}

// The offer's 5 s start 2 s after the energy ran out and end on the first frame past them.
TEST(FreeRunContinue, TheOfferEndsOnTheFirstFramePastItsFiveSeconds) {
    racetest::RaceWorld world(1, 4, true);
    auto* active = world.StartFreeRunWithGems();
    RaceManager& manager = world.Manager(0);
    world.With(0, [&] { manager.oversightModel->EnergyBank().UseEnergy(0, 1000); });
    // At 60 frames a second, 120 frames are the 2 s wait and the next 300 the whole 5 s. The
    // countdown then stands at 0, which does not end the race yet; frame 421 takes it below.
    world.Frames(120);
    ASSERT_TRUE(active->continueCountdownActive);
    world.Frames(300);
    EXPECT_EQ(world.State(0), RACESTATUS::ACTIVE) << "5 s is not below 0 yet";
    world.Frames(1);
    EXPECT_EQ(world.State(0), RACESTATUS::COMPLETE);
}

}
