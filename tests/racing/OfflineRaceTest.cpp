#include "tests/racing/RaceWorld.h"

#include "racing/horse/RaceHorseController.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/agents/RaceHorseAgent.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceCameraControl.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

TEST(OfflineRace, FivePlayersInTheirLanesBeforeTheMachineLeavesWaiting) {
    racetest::RaceWorld world(1, 7, true);
    world.EnterOffline(GameMode::AI);
    RaceManager& manager = world.Manager(0);
    ASSERT_EQ(manager.HorseCount(), 5);
    EXPECT_EQ(manager.Lanes()->COccupiedLanes(), 5);
    EXPECT_EQ(manager.LocalLane(), 0);
    for (int lane = 0; lane < 5; ++lane) {
        RaceHorseController* horse = manager.horsesOnCourse[static_cast<std::size_t>(lane)].Get();
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->laneNumber, lane);
        EXPECT_EQ(horse->isAI, lane > 0);
    }
    world.Frames(2);
    EXPECT_EQ(world.State(0), RACESTATUS::READYING_UP);
}

}

namespace {

// The front end's path in a test: the start button, the 3 s countdown, the run, the results.
TEST(OfflineRace, StartRunsTheCountdownEveryHorseFinishesAndTheNextReadyUpFollows) {
    racetest::RaceWorld world(1, 7, true);
    const int fullBar = QuillmoorGames::Stallwend::DifficultyCurves::MaxEnergyPerPlayerLevel[10];
    const int cost = QuillmoorGames::Stallwend::DifficultyCurves::RequiredEnergyToRace[10];
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    RaceManager& manager = world.Manager(0);
    ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    world.RunFor(0.5);  // the button's move-in delay
    auto* start = world.With(0, [] { return engine::GameObject::Find("UI Root/StartButton/Button_StartRace"); });
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->activeSelf()) << "the horse has the energy, so the start button shows";
    world.With(0, [&] { manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
    EXPECT_EQ(world.State(0), RACESTATUS::COUNTING_DOWN);
    const auto energy = [&] { return world.With(0, [&] { return manager.oversightModel->EnergyBank().GetHorseEnergy(0); }); };
    EXPECT_EQ(energy(), fullBar - cost);
    world.RunFor(2.9);
    EXPECT_EQ(world.State(0), RACESTATUS::COUNTING_DOWN);
    world.RunFor(0.2);
    EXPECT_EQ(world.State(0), RACESTATUS::ACTIVE);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 60));
    for (const auto& ref : manager.horsesOnCourse) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_TRUE(ref.Get()->hasCrossedFinishLine);
        EXPECT_GE(ref.Get()->placement, 1);
    }
    EXPECT_EQ(manager.finishedPlayers, 5);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::READYING_UP; }, 11));
    for (const auto& ref : manager.horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        EXPECT_FALSE(horse->hasCrossedFinishLine);
        EXPECT_FLOAT_EQ(horse->transform().position().z, manager.SpawnPosition(horse->laneNumber).z);
    }
    EXPECT_EQ(energy(), fullBar - cost) << "spent once";
}

}

namespace {

// The lobby's Home stays live as the countdown begins: a race left during its countdown never ran,
// and the energy its start took comes back as the scene ends; one left once it runs keeps it.
TEST(OfflineRace, LeftDuringItsCountdownARaceGivesItsEnergyBackAndOnceRunningKeepsIt) {
    const struct {
        const char* name;
        double after;  // seconds from the start tap to Home
        bool givenBack;
    } cases[] = {{"during the countdown", 1.0, true}, {"once the race runs", 5.0, false}};
    const int fullBar = QuillmoorGames::Stallwend::DifficultyCurves::MaxEnergyPerPlayerLevel[10];
    const int cost = QuillmoorGames::Stallwend::DifficultyCurves::RequiredEnergyToRace[10];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        racetest::RaceWorld world(1, 7, true);
        world.EnterOffline(GameMode::AI);
        world.RunFor(0.5);
        world.StartCountdown();
        world.RunFor(c.after);
        EXPECT_EQ(world.State(0), c.givenBack ? RACESTATUS::COUNTING_DOWN : RACESTATUS::ACTIVE);
        world.With(0, [&] { engine::Object::FindObjectOfType<RacingViewGUICallerScript>()->GoToMainScene(); });
        world.RunFor(1.0);
        const int stored = world.With(0, [&] { return world.Rt(0).GetArrayPrefs().GetIntArray("Energy", 0, 20)[0]; });
        EXPECT_EQ(stored, c.givenBack ? fullBar : fullBar - cost);
    }
}

// The results stay their 10 s: the next ready-up comes on the first frame past them.
TEST(OfflineRace, TheResultsStayTenSeconds) {
    racetest::RaceWorld world(1, 7, true);
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    RaceManager& manager = world.Manager(0);
    world.With(0, [&] { manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 70));
    world.Frames(600);
    EXPECT_EQ(world.State(0), RACESTATUS::COMPLETE);
    world.Frames(1);
    EXPECT_EQ(world.State(0), RACESTATUS::READYING_UP);
}

}

namespace {

// A zone change starts the jump record afresh before the computer racers draw their skill, so
// the first race after it already runs on the new record (an average of 0: within 10 points).
TEST(OfflineRace, TheFirstRaceAfterAZoneChangeDrawsTheRacersSkillFromTheNewRecord) {
    racetest::RaceWorld world(1, 7, true);
    world.With(0, [&] {
        auto& store = world.Rt(0).GetProtectedPrefs();
        store.SetInt("obstaclesCleared", 30);
        store.SetInt("obstaclesFailed", 10);
        store.SetInt("previousZone", 1);
    });
    world.EnterOffline(GameMode::AI);  // level 10: zone 2
    const auto agents = world.With(0, [] { return engine::Object::FindObjectsOfType<RaceHorseAgent>(); });
    ASSERT_EQ(agents.size(), 4u);
    for (const RaceHorseAgent* agent : agents) {
        EXPECT_GE(agent->percChanceToClearJump, -10.0f - 1e-3f);
        EXPECT_LE(agent->percChanceToClearJump, 10.0f + 1e-3f);
    }
    world.With(0, [&] {
        const auto& store = world.Rt(0).GetProtectedPrefs();
        EXPECT_EQ(store.GetInt("previousZone", -1), 2);
        EXPECT_EQ(store.GetInt("obstaclesCleared", -1), 0);
        EXPECT_EQ(store.GetInt("obstaclesFailed", -1), 0);
    });
}

}

namespace {

// The race's partners found in the scene are held as references: one destroyed during a race
// reads as absent, and the race runs on without it to its results and the next ready-up.
TEST(OfflineRace, APartnerDestroyedDuringTheRaceReadsAsAbsent) {
    struct Case {
        const char* name;
        std::function<engine::GameObject&(RaceManager&)> partner;
        std::function<bool(RaceManager&)> absent;
    };
    const auto objectOf = [](auto& component) -> engine::GameObject& {
        return dynamic_cast<engine::Component&>(component).gameObject();
    };
    const Case cases[] = {
        {"the race camera", [&](RaceManager& m) -> engine::GameObject& { return objectOf(*m.RaceCamera()); },
         [](RaceManager& m) { return m.RaceCamera() == nullptr; }},
        {"the course", [&](RaceManager& m) -> engine::GameObject& { return objectOf(*m.raceCourseGenerator); },
         [](RaceManager& m) {
             const RaceHorseController* horse = m.LocalRacehorse();
             return m.Lanes() == nullptr && horse && !horse->raceCourseGenerator;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        racetest::RaceWorld world(1, 7, true);
        world.EnterOffline(GameMode::AI);
        world.Frames(2);
        RaceManager& manager = world.Manager(0);
        world.With(0, [&] { manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
        ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::ACTIVE; }, 5));
        world.RunFor(1);
        world.With(0, [&] { engine::Object::Destroy(&c.partner(manager)); });
        world.Frames(1);
        EXPECT_TRUE(c.absent(manager));
        world.With(0, [&] { manager.rSM->ChangeState(3, 4); });
        EXPECT_EQ(world.State(0), RACESTATUS::COMPLETE);
        EXPECT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::READYING_UP; }, 12));
    }
}

}

namespace {

// Home during the countdown: the router leaves the room at once and fades out while the race
// scene still runs, so the countdown ends with the player already out of the room; that step has
// no one to tell, and the log stays quiet.
TEST(OfflineRace, TheCountdownEndingAfterHomeLeftTheRoomSendsNothing) {
    racetest::RaceWorld world(1, 7, true);
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    RaceManager& manager = world.Manager(0);
    world.RunFor(0.5);
    world.With(0, [&] { manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
    world.With(0, [] { QuillmoorGames::Stallwend::TransDDOL::Instance()->LoadMainScene(); });
    ASSERT_FALSE(world.Client(0).InRoom()) << "the router leaves the room first";
    world.RunFor(3.5);
    EXPECT_FALSE(world.Rt(0).Logs().Contains("outside a room"));
}

}
