#include "tests/racing/RaceWorld.h"

#include "racing/horse/RaceHorseController.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/states/StateReadyingUp.h"

#include <gtest/gtest.h>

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
