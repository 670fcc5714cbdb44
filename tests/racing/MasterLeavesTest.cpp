#include "tests/racing/RaceWorld.h"

#include "racing/horse/RaceHorseController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

namespace {

using namespace RacingScripts;

// A five-player race whose master leaves at a frame drawn from the seed, anywhere from the
// countdown to the results: the race completes, every finisher who stays has exactly one
// placing, none twice, and the next ready-up follows.
void RunMasterLeaves(std::uint64_t seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    racetest::RaceWorld world(5, 100 + seed);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(world.EnterOnline(i));
        world.SetLatency(i, 0.01 * static_cast<double>(i));
        for (int j = 0; j <= i; ++j) world.Manager(j).readyUpTime = 12;
        world.RunFor(0.4);
    }
    ASSERT_TRUE(world.RunUntil([&] { return world.State(1) == RACESTATUS::COUNTING_DOWN; }, 20));
    std::mt19937 draw(static_cast<std::mt19937::result_type>(seed));
    const int leaveAt = std::uniform_int_distribution<int>(0, 60 * 30)(draw);
    world.Frames(leaveAt);
    world.With(0, [&] { world.Client(0).LeaveRoom(); });
    world.worlds[0]->others.clear();
    // The others step on without the one that left.
    bool completed = false;
    int after = -1;  // frames still to run once the new master readies up, for the others to follow
    for (int frame = 0; frame < 60 * 90 && after != 0; ++frame) {
        world.worlds[0]->server->Advance(1.0 / 60.0);
        for (int i = 1; i < 5; ++i) world.worlds[static_cast<std::size_t>(i)]->rt.Step(1.0 / 60.0);
        completed = completed || world.State(1) == RACESTATUS::COMPLETE;
        if (after > 0) --after;
        else if (after < 0 && completed && world.State(1) == RACESTATUS::READYING_UP) after = 30;
    }
    EXPECT_TRUE(completed);
    std::set<int> placings;
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        RaceManager& manager = world.Manager(i);
        EXPECT_EQ(world.State(i), RACESTATUS::READYING_UP);
        EXPECT_TRUE(manager.placementReceived) << "every finisher who stays is placed";
        EXPECT_GE(manager.placement, 1);
        EXPECT_LE(manager.placement, 5);
        EXPECT_TRUE(placings.insert(manager.placement).second) << "no placing twice";
    }
}

TEST(MasterLeaves, ASeededFivePlayerRaceCompletesWithOnePlacingEach) {
    // More seeds in a separate command: STALLWEND_MASTER_LEAVES_SEEDS=50 racing_tests --gtest_filter=MasterLeaves*
    const char* env = std::getenv("STALLWEND_MASTER_LEAVES_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 1;
    for (int seed = 1; seed <= seeds; ++seed) RunMasterLeaves(static_cast<std::uint64_t>(seed));
}

}
