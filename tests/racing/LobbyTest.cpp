#include "tests/racing/RaceWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;

int Energy(racetest::RaceWorld& world, int i) {
    return world.With(i, [&] { return world.Manager(i).oversightModel->EnergyBank().GetHorseEnergy(0); });
}

// Racers without the energy are sent home from 2 s before the end of the ready-up, 0.2 s apart,
// and the master's own horse a second after; the one racer with the energy stays.
TEST(Lobby, RacersWithoutEnergyAreSentHomeBeforeTheCountdown) {
    racetest::RaceWorld world(4, 51);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(world.EnterOnline(i, racetest::Profile{10, i < 3 ? 3 : -1}));
        world.RunFor(0.5);
    }
    world.RunFor(1.0);
    ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    const auto kicks = [&] {
        std::vector<std::string> lines;
        for (const auto& line : world.Rt(0).Logs().Lines())
            if (line.text.rfind("KICK PLAYER AT: ", 0) == 0) lines.push_back(line.text);
        return lines;
    };
    ASSERT_TRUE(world.RunUntil([&] { return !kicks().empty(); }, 62));
    world.RunFor(0.25);
    EXPECT_EQ(kicks(), (std::vector<std::string>{"KICK PLAYER AT: 0 seconds", "KICK PLAYER AT: 0.2 seconds"}));
    for (int i = 1; i < 3; ++i) {
        auto* router = world.With(i, [] { return QuillmoorGames::Stallwend::TransDDOL::Instance(); });
        EXPECT_TRUE(router && router->isLoading()) << "player " << i << " goes home";
    }
    auto* master = world.With(0, [] { return QuillmoorGames::Stallwend::TransDDOL::Instance(); });
    EXPECT_FALSE(master->isLoading());
    world.RunFor(0.8);
    EXPECT_TRUE(master->isLoading()) << "the master's own horse cannot race either: it leaves a second later";
    auto* racer = world.With(3, [] { return QuillmoorGames::Stallwend::TransDDOL::Instance(); });
    EXPECT_FALSE(racer->isLoading());
}

// Every racer lacks the energy: the others go home first, the ready-up falls back to waiting
// once only the master's horse is left, and the master still leaves a second after the first
// send-home; also a master that took over from one who left.
TEST(Lobby, AMasterWithoutEnergyLeavesWhenTheOthersWentHomeFirst) {
    for (const bool takenOver : {false, true}) {
        SCOPED_TRACE(takenOver ? "a master that took over" : "the first master");
        racetest::RaceWorld world(takenOver ? 4 : 3, 54);
        for (int i = 0; i < world.Count(); ++i) {
            ASSERT_TRUE(world.EnterOnline(i, racetest::Profile{10, takenOver && i == 0 ? -1 : 3}));
            world.RunFor(0.5);
        }
        world.RunFor(1.0);
        const int master = takenOver ? 1 : 0;
        if (takenOver) {
            world.With(0, [&] { world.Client(0).LeaveRoom(); });
            ASSERT_TRUE(world.RunUntil([&] { return world.With(1, [&] { return world.Client(1).IsMasterClient(); }); }, 2));
        }
        ASSERT_EQ(world.State(master), RACESTATUS::READYING_UP);
        const auto kicked = [&] {
            for (const auto& line : world.Rt(master).Logs().Lines())
                if (line.text.rfind("KICK PLAYER AT: ", 0) == 0) return true;
            return false;
        };
        ASSERT_TRUE(world.RunUntil(kicked, 62));
        ASSERT_TRUE(world.RunUntil([&] { return world.State(master) == RACESTATUS::WAITING; }, 0.9))
            << "only the master's horse is left";
        auto* router = world.With(master, [] { return QuillmoorGames::Stallwend::TransDDOL::Instance(); });
        EXPECT_FALSE(router->isLoading());
        world.RunFor(1.0);
        EXPECT_TRUE(router->isLoading()) << "the master goes home too";
    }
}

// The master lacks the energy; its opponent leaves during the ready-up, so it waits again. There
// the warning follows the energy: it goes once the horse is fed and comes back when it is spent.
TEST(Lobby, InTheWaitingStateTheEnergyWarningFollowsTheEnergy) {
    racetest::RaceWorld world(2, 55);
    ASSERT_TRUE(world.EnterOnline(0, racetest::Profile{10, 3}));
    world.RunFor(0.5);
    ASSERT_TRUE(world.EnterOnline(1));
    world.RunFor(1.5);
    const auto warning = [&] {
        return world.With(0, [] {
            engine::GameObject* shown = engine::GameObject::Find("UI Root/OutOfEnergy/NeedEnergy");
            return shown && shown->activeInHierarchy();
        });
    };
    ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    EXPECT_TRUE(warning());
    world.With(1, [&] { world.Client(1).LeaveRoom(); });
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::WAITING; }, 2));
    world.RunFor(1.0);
    EXPECT_TRUE(warning()) << "still short of energy";
    const auto hub = [&] { return world.Manager(0).oversightModel; };
    world.With(0, [&] { hub()->EnergyBank().AddEnergy(0, 100); });
    world.RunFor(1.0);
    EXPECT_FALSE(warning()) << "fed: the horse can race";
    world.With(0, [&] { hub()->EnergyBank().UseEnergy(0, 100); });
    world.RunFor(1.0);
    EXPECT_TRUE(warning()) << "spent again";
}

// The last opponent leaves during the countdown: the master gets its race energy back and waits.
TEST(Lobby, TheLastOpponentLeavingTheCountdownGivesTheEnergyBack) {
    racetest::RaceWorld world(2, 52);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(world.EnterOnline(i));
        world.RunFor(0.5);
    }
    const int full = Energy(world, 0);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COUNTING_DOWN; }, 62));
    EXPECT_LT(Energy(world, 0), full);
    world.With(1, [&] { world.Client(1).LeaveRoom(); });
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::WAITING; }, 2));
    EXPECT_EQ(Energy(world, 0), full);
    EXPECT_EQ(world.Manager(0).HorseCount(), 1);
}

}
