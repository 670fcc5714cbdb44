/*
 * Runs one whole offline race in each of the five zones and counts the hits on the four
 * computer-driven horses. Zone, clear chances and hit callbacks are set before the countdown
 * starts. The callbacks then fill the counts as the race runs, and the checks read them once the
 * state is COMPLETE.
 */
#include "tests/racing/RaceWorld.h"

#include "racing/agents/RaceHorseAgent.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/ObstacleSuperblock.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/states/StateReadyingUp.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

// An offline race on the scene's own course in each zone: computer-driven horses that never err
// clear every obstacle (the jump animation's take-off falls inside every good window), and one
// with an error time on every obstacle is hit.
TEST(AgentCourse, AHorseThatNeverErrsClearsEveryObstacleOfEveryZoneAndOneThatAlwaysErrsIsHit) {
    for (int zone = 0; zone < 5; ++zone) {
        SCOPED_TRACE(testing::Message() << "zone " << zone);
        racetest::RaceWorld world(1, 40 + zone, true);
        world.EnterOffline(GameMode::AI);
        world.Frames(2);
        RaceManager& manager = world.Manager(0);
        std::vector<int> hits(5, 0);
        // Declared outside the lambda below so that the subscriptions live until this zone's race
        // has been checked.
        std::vector<engine::Subscription> tokens;
        world.With(0, [&] {
            DifficultyZoneMonitor::Instance()->GoToZone(zone);
            for (int lane = 1; lane < 5; ++lane) {
                RaceHorseController* horse = manager.horsesOnCourse[static_cast<std::size_t>(lane)].Get();
                // Lane 4 is the horse that errs and lanes 1 to 3 are those that never do. Slot 0
                // of the counts stays 0, as lane 0 gets no callback.
                horse->GetComponent<RaceHorseAgent>()->percChanceToClearJump = lane == 4 ? -1000.0f : 1000.0f;
                tokens.push_back(horse->ObstacleHit.Subscribe([&hits, lane] { ++hits[static_cast<std::size_t>(lane)]; }));
            }
            manager.rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
        });
        ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 60));
        // A set counts a repeated block name once, so a size of 2 means two different blocks.
        std::set<std::string> laid;
        for (ObstacleSuperblock* block : manager.raceCourseGenerator->activeObstacleSuperblocks) laid.insert(block->name());
        EXPECT_GE(laid.size(), 2u) << "both of the zone's blocks (or a bridge) were run";
        for (int lane = 1; lane < 4; ++lane) EXPECT_EQ(hits[static_cast<std::size_t>(lane)], 0) << "lane " << lane;
        EXPECT_GT(hits[4], 0) << "the horse that errs is hit";
    }
}

}
