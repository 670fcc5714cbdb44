/*
 * Checks what the course generator lays in offline races and free runs: how many blocks, where
 * they stand, which way they face and which templates follow one another. Terrain is there once
 * the world has entered the mode, but obstacle blocks come only some time after the countdown
 * starts. The tests therefore read the terrain first, start the countdown, let time run and then
 * read the generator's obstacle list.
 */
#include "tests/racing/RaceWorld.h"

#include "racing/course/Obstacle.h"
#include "racing/course/ObstacleSuperblock.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/states/StateReadyingUp.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

RaceCourseGenerator& Course(racetest::RaceWorld& world) { return *world.Manager(0).raceCourseGenerator; }

// Starts the countdown straight from the READYING_UP state, inside client 0's context, instead of
// waiting for the race to get there by itself.
void StartCountdown(racetest::RaceWorld& world) {
    world.With(0, [&] { world.Manager(0).rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
}

// Blocks stand 20 apart from z 0, so 4n of them end where the finish stands. With n = 2, eight
// blocks start at 0, 20 and so on up to 140, and the finish is at 160.
TEST(Course, ARaceOfNSectionsHasFourNBlocksOfEachKindAndItsFinishAt80N) {
    racetest::RaceWorld world(1, 3, true);
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    RaceCourseGenerator& course = Course(world);
    const int n = course.numSections;
    ASSERT_EQ(static_cast<int>(course.activeSuperBlocks.size()), 4 * n);
    for (int i = 0; i < 4 * n; ++i) EXPECT_FLOAT_EQ(course.activeSuperBlocks[static_cast<std::size_t>(i)]->transform().position().z, 20.0f * i);
    ASSERT_NE(world.Manager(0).finishSuperblock, nullptr);
    EXPECT_FLOAT_EQ(world.Manager(0).finishSuperblock->transform().position().z, 80.0f * n);
    int generated = 0;
    // Subscribed before the countdown starts, so an event raised too early would be counted and
    // fail the first check. At 0.5 s the count must still be 0, and at 1.5 s exactly 1.
    auto token = course.ObstaclesGenerated.Subscribe([&] { ++generated; });
    StartCountdown(world);
    world.RunFor(0.5);
    EXPECT_EQ(generated, 0) << "not before the last block has risen";
    world.RunFor(1.0);
    EXPECT_EQ(generated, 1);
    ASSERT_EQ(static_cast<int>(course.activeObstacleSuperblocks.size()), 4 * n);
    for (int i = 0; i < 4 * n; ++i)
        EXPECT_FLOAT_EQ(course.activeObstacleSuperblocks[static_cast<std::size_t>(i)]->transform().position().z, 20.0f * i);
}

TEST(Course, AnOfflineRaceLaysTheBridgeBlockOnEveryBridgeAndLanesThreeAndFourSeeItMirrored) {
    racetest::RaceWorld world(1, 5, true);
    world.EnterOffline(GameMode::AI);
    world.Frames(2);
    RaceCourseGenerator& course = Course(world);
    // The terrain names are copied before the countdown, so that the obstacle block at the same
    // index can be compared with them later.
    std::vector<std::string> terrain;
    for (const auto& block : course.activeSuperBlocks) {
        terrain.push_back(block->name);
        EXPECT_FLOAT_EQ(block->transform().localScale().x, 1.0f) << "lane 0 is not mirrored";
    }
    StartCountdown(world);
    world.RunFor(1.5);
    int bridges = 0;
    for (std::size_t i = 0; i < terrain.size(); ++i) {
        const bool bridge = terrain[i] == "Grass_Superblock_3(Clone)";
        bridges += bridge;
        // Comparing two bools checks both ways: a bridge must carry the bridge obstacles, and
        // other terrain must not.
        EXPECT_EQ(course.activeObstacleSuperblocks[i]->name() == "Obstacles_Bridge(Clone)", bridge) << i;
    }
    EXPECT_GT(bridges, 0) << "this seed lays a bridge";
    world.With(0, [&] {
        // The lane is changed by hand and must be set before the course is generated again, since
        // the blocks checked below are those of the new course.
        course.localLane = 3;
        course.GenerateNewCourseLocally(GameMode::AI);
    });
    // Looks at the last 8 entries, so blocks from the first course further up the list are not
    // checked. The list must hold at least 8, because the index is unsigned.
    for (std::size_t i = course.activeSuperBlocks.size() - 8; i < course.activeSuperBlocks.size(); ++i)
        EXPECT_FLOAT_EQ(course.activeSuperBlocks[i]->transform().localScale().x, -1.0f);
}

// Generates 20 courses in one world, so that the rule is tried against many different draws and
// not just one lucky order.
TEST(Course, ConsecutiveBlocksOfAGroupNeverShareATemplate) {
    racetest::RaceWorld world(1, 9, true);
    world.EnterOffline(GameMode::AI);
    RaceCourseGenerator& course = Course(world);
    for (int round = 0; round < 20; ++round) {
        std::string previous;
        world.With(0, [&] { course.GenerateNewCourseLocally(GameMode::AI); });
        for (std::size_t i = course.activeSuperBlocks.size() - 8; i < course.activeSuperBlocks.size(); ++i) {
            if (!course.activeSuperBlocks[i]) continue;
            const std::string name = course.activeSuperBlocks[i]->name;
            // Groups are four blocks long, and the first of a group may repeat the last of the
            // group before. Block 4 is thus not compared with block 3, while 5, 6 and 7 are
            // compared with their forerunners.
            if (i % 4 != 0) {
                EXPECT_NE(name, previous);
            }
            previous = name;
        }
    }
}

TEST(Course, AFreeRunKeepsFiveTerrainBlocksInOneLaneAndLaysMoreAheadOfTheHorse) {
    racetest::RaceWorld world(1, 4, true);
    world.EnterOffline(GameMode::FreeRun);
    world.Frames(2);
    RaceManager& manager = world.Manager(0);
    RaceCourseGenerator& course = Course(world);
    EXPECT_EQ(manager.HorseCount(), 1);
    EXPECT_EQ(manager.Lanes()->COccupiedLanes(), 1);
    EXPECT_EQ(manager.LocalLane(), 0);
    EXPECT_EQ(course.numLanes, 1);
    EXPECT_EQ(static_cast<int>(course.activeSuperBlocks.size()), 5);
    StartCountdown(world);
    world.RunFor(1.5);
    ASSERT_EQ(static_cast<int>(course.activeObstacleSuperblocks.size()), 5);
    for (ObstacleSuperblock* block : course.activeObstacleSuperblocks) {
        // A free run uses lane 0 alone, so the obstacles of lanes 1 to 4 in the same blocks must
        // be switched off.
        for (Obstacle* o : block->GetLaneObstacles(0)) EXPECT_TRUE(o->gameObject().activeSelf());
        for (int lane = 1; lane < 5; ++lane)
            for (Obstacle* o : block->GetLaneObstacles(lane)) EXPECT_FALSE(o->gameObject().activeSelf());
    }
    // The horse passes z 40: the next terrain block and an obstacle block on it are laid at 100.
    world.With(0, [&] { manager.LocalRacehorse()->transform().SetPosition({-4, 0, 41}); });
    world.Frames(2);
    ASSERT_EQ(static_cast<int>(course.activeObstacleSuperblocks.size()), 6) << "the run lays blocks ahead";
    EXPECT_FLOAT_EQ(course.activeObstacleSuperblocks.back()->transform().position().z, 100.0f);
    int terrain = 0;
    // Adds 1 for an entry that exists and is switched on. The total stays at 5 although a block
    // was laid at 100, while the obstacle list has grown to 6.
    for (const auto& block : course.activeSuperBlocks) terrain += block && block->activeSelf();
    EXPECT_EQ(terrain, 5);
}

}
