/*
 * Races several simulated clients against each other in one process and compares what each of them
 * sees. Clients enter one after another, time is then advanced for all of them together, and every
 * client's own copy of the lanes, state, energy, labels or course is read. Reads that depend on
 * the current client go through With(i), because calls such as GameObject::Find take no client
 * argument. The three-player tests share a fixture that gives each client its own latency, while
 * the course and counter tests build their own worlds. Entry order matters throughout, as it
 * decides the lanes.
 */
#include "tests/racing/RaceWorld.h"

#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/SpawnPoint.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/states/StateRaceCountdown.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace RacingScripts;

std::string LabelOf(racetest::RaceWorld& world, int i, const char* path) {
    return world.With(i, [&] {
        engine::GameObject* object = engine::GameObject::Find(path);
        auto* label = object ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->text() : std::string("<none>");
    });
}

// The scoreboard's finisher rows on client i, one a line.
std::string BoardOf(racetest::RaceWorld& world, int i) {
    return world.With(i, [&] {
        std::string rows;
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        for (int row = 1; row <= 5; ++row) {
            engine::Transform* at =
                root ? root->transform().Find("Scoreboard/ResultsGrid/Row" + std::to_string(row)) : nullptr;
            auto* label = at ? at->GetComponent<engine::ui::UILabel>() : nullptr;
            rows += (label ? label->text() : std::string("<none>")) + "\n";
        }
        return rows;
    });
}

// Three players with different latencies: lanes, the ready-up, the shared countdown, the race
// and its scoreboard on every client, the next ready-up.
class OnlineRace : public ::testing::Test {
protected:
    racetest::RaceWorld world{3, 21};
    // In seconds. Client 2 is the slowest, which is why the tests wait on it when all clients must
    // have caught up.
    const double latency[3] = {0.0, 0.05, 0.15};
    const int cost = QuillmoorGames::Stallwend::DifficultyCurves::RequiredEnergyToRace[10];
    const int fullBar = QuillmoorGames::Stallwend::DifficultyCurves::MaxEnergyPerPlayerLevel[10];

    int Energy(int i) {
        return world.With(i, [&] { return world.Manager(i).oversightModel->EnergyBank().GetHorseEnergy(0); });
    }
    // Returns void because ASSERT_TRUE needs that. Client 0 is checked while it is still alone,
    // since the second entry ends the waiting. Each latency is set once its client has entered,
    // and the second after each later entry lets the news reach everyone.
    void EnterAll() {
        ASSERT_TRUE(world.EnterOnline(0));
        world.SetLatency(0, latency[0]);
        world.RunFor(0.5);
        EXPECT_EQ(world.State(0), RACESTATUS::WAITING);
        EXPECT_EQ(LabelOf(world, 0, "UI Root/GameStateWidget/GameStateLabel"), "Waiting for players...");
        for (int i = 1; i < 3; ++i) {
            ASSERT_TRUE(world.EnterOnline(i));
            world.SetLatency(i, latency[i]);
            world.RunFor(1.0);
        }
    }
};

// Every client is asked about all three lanes, not just its own, so a lane assignment that reached
// only some of them fails here.
TEST_F(OnlineRace, LanesInEntryOrderOnEveryClientAndTheSecondHorseStartsTheReadyUp) {
    EnterAll();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RaceManager& manager = world.Manager(i);
        EXPECT_EQ(manager.LocalLane(), i);
        EXPECT_EQ(manager.HorseCount(), 3);
        EXPECT_EQ(manager.Lanes()->COccupiedLanes(), 3);
        for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(manager.Lanes()->GetSpawnPoint(lane)->Available());
        EXPECT_EQ(world.State(i), RACESTATUS::READYING_UP);
        ASSERT_NE(manager.LocalRacehorse(), nullptr);
        EXPECT_EQ(manager.LocalRacehorse()->laneNumber, i);
        world.With(i, [&] {
            auto player = world.Client(i).LocalPlayer();
            // The fallback of -1 differs from the expected 0, so a property that was never
            // published fails instead of passing as the default.
            EXPECT_EQ(player->GetOr<std::int32_t>("horseType", -1), 0);
            EXPECT_EQ(player->GetOr<std::int32_t>("horseID", -1), player->ActorNumber());
        });
    }
}

// Records when each client becomes active and compares it with the shared time stamp from both
// sides: strictly after it, yet with no whole frame wasted. Before that it checks that closing the
// room costs no energy, and afterwards that the cost was taken exactly once.
TEST_F(OnlineRace, TheSharedCountdownStartsEveryClientOnItsFirstFramePastTheStamp) {
    EnterAll();
    // Every client records the server time at its change to ACTIVE.
    double startedAt[3] = {-1, -1, -1};
    double previousFrame[3] = {0, 0, 0};
    std::vector<engine::Subscription> tokens;
    for (int i = 0; i < 3; ++i)
        world.With(i, [&] {
            auto* state = world.Manager(i).rSM->raceStates[3];
            // Takes i by value because the loop variable is gone by the time the state starts;
            // startedAt is taken by reference and outlives the tokens, which are declared after
            // it.
            tokens.push_back(state->Started.Subscribe([&, i] { startedAt[i] = world.Client(i).ServerTime(); }));
        });
    // The ready-up runs 60 s on the master; the room closes below 5 s.
    world.RunFor(55.5);
    // About 2 s of the ready-up passed while the third client entered, so roughly 57.5 s are gone
    // and 2.5 s remain: the room is closed but the countdown has not begun.
    EXPECT_TRUE(world.With(0, [&] { return world.Client(0).CurrentRoom()->IsOpen(); }) == false);
    EXPECT_EQ(world.State(0), RACESTATUS::READYING_UP);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Energy(i), fullBar);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(2) == RACESTATUS::COUNTING_DOWN; }, 6));
    // Ends when the slowest client has started, or after 300 frames (5 s) if it never does.
    for (int frame = 0; frame < 60 * 5 && startedAt[2] < 0; ++frame) {
        // Sampled before the step, so when the loop ends it holds the time each client had just
        // before the final frame.
        for (int i = 0; i < 3; ++i) previousFrame[i] = world.With(i, [&] { return world.Client(i).ServerTime(); });
        world.Frames(1);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double stamp = world.Manager(i).TimeStamp();
        EXPECT_GT(startedAt[i], stamp);
        // The samples of clients 0 and 1 are refreshed until client 2 starts, so this also limits
        // how far client 2 may lag behind: one frame past the stamp, plus a little for rounding.
        EXPECT_LE(previousFrame[i], stamp + 1.0 / 60.0 + 1e-6) << "no frame past the stamp went by before ACTIVE";
        EXPECT_EQ(Energy(i), fullBar - cost) << "spent once";
        world.With(i, [&] {
            using engine::audio::AudioEvent;
            const auto& log = engine::audio::AudioLog::Current();
            // Adds both kinds of log entry, so the count holds whichever way the clip was played.
            const auto plays = [&](const char* clip) { return log.Count(AudioEvent::Play, clip) + log.Count(AudioEvent::OneShot, clip); };
            // 3, 2 and 1; a 0 ("Go!") too when a frame falls on the stamp itself.
            EXPECT_GE(plays("countdownNum"), 3);
            EXPECT_LE(plays("countdownNum"), 4);
            EXPECT_EQ(plays("countdownGo"), 1);
        });
    }
}

TEST_F(OnlineRace, EveryClientListsTheFinishersInTheMastersOrderAndTheNextReadyUpFollows) {
    EnterAll();
    world.RunFor(61);
    ASSERT_TRUE(world.RunUntil([&] { return world.State(0) == RACESTATUS::COMPLETE; }, 60));
    // Gives the results time to reach the slowest client, 0.15 s away, before the boards are
    // compared.
    world.RunFor(1);
    const std::string board = BoardOf(world, 0);
    // Equal boards alone would not be enough, since three empty ones match too; the third place
    // has to be listed.
    EXPECT_NE(board.find("3. "), std::string::npos) << board;
    for (int i = 1; i < 3; ++i) EXPECT_EQ(BoardOf(world, i), board);
    std::set<int> placings;
    for (int i = 0; i < 3; ++i) placings.insert(world.Manager(i).placement);
    // A set drops duplicates, so placings of 1, 2 and 2 would shrink to {1, 2} and fail.
    EXPECT_EQ(placings, (std::set<int>{1, 2, 3}));
    ASSERT_TRUE(world.RunUntil([&] { return world.State(2) == RACESTATUS::READYING_UP; }, 12));
    for (int i = 0; i < 3; ++i) {
        RaceHorseController* horse = world.Manager(i).LocalRacehorse();
        EXPECT_FALSE(horse->hasCrossedFinishLine);
        // Client i holds lane i by entry order, so its index also serves as the lane of its spawn
        // position.
        EXPECT_FLOAT_EQ(horse->transform().position().z, world.Manager(i).SpawnPosition(i).z);
    }
}

}

namespace {

// Whether each terrain block of client i's course in play is mirrored.
std::vector<bool> MirroredBlocks(racetest::RaceWorld& world, int i) {
    // Reads the mirroring from the sign of each block's x scale. Blocks that are gone or inactive
    // are left out, so the length of the result is the number of blocks in play.
    return world.With(i, [&] {
        std::vector<bool> mirrored;
        for (const auto& block : world.Manager(i).raceCourseGenerator->activeSuperBlocks)
            if (engine::GameObject* laid = block.Get(); laid && laid->activeSelf())
                mirrored.push_back(laid->transform().localScale().x < 0);
        return mirrored;
    });
}

// Four clients: the one in lane 3 laid its course before the master gave it the lane, and
// sees it mirrored once the lane is known, before the countdown; the others do not.
TEST(OnlineCourse, TheClientInLaneThreeSeesItsCourseMirroredBeforeTheFirstCountdown) {
    racetest::RaceWorld world(4, 61);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(world.EnterOnline(i));
        world.RunFor(0.5);
    }
    world.RunFor(1.0);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(world.Manager(i).LocalLane(), i);
        EXPECT_EQ(world.State(i), RACESTATUS::READYING_UP);
        const std::vector<bool> mirrored = MirroredBlocks(world, i);
        ASSERT_EQ(mirrored.size(), 8u) << "the whole course";
        // Expects eight times true for client 3 and eight times false for clients 0 to 2; a course
        // mirrored only in part fails for either.
        EXPECT_EQ(mirrored, std::vector<bool>(8, i > 2));
    }
}

}

namespace {

// Whether client i shows every item of its counters (horseshoes, gems, the food counts, ...).
bool CountersShown(racetest::RaceWorld& world, int i) {
    return world.With(i, [&] {
        engine::GameObject* counters = engine::GameObject::Find("UI Root/Counters");
        // Without this, a missing or empty counter group would run through the loop below
        // unchecked and count as shown.
        if (!counters || counters->transform().childCount() == 0) return false;
        // Looks at direct children only, but activeInHierarchy also turns false when a parent is
        // hidden, so hiding the whole group is noticed.
        for (int c = 0; c < counters->transform().childCount(); ++c)
            if (!counters->transform().GetChild(c)->gameObject().activeInHierarchy()) return false;
        return true;
    });
}

// A client entering while the room waits, and one entering during the ready-up, both show the
// counters in the race.
TEST(OnlineCounters, EveryWayIntoARaceShowsTheCounters) {
    // Client 0 enters an empty room and waits, client 1 brings on the ready-up, and client 2
    // arrives a second into it, so one world covers both ways in.
    racetest::RaceWorld world(3, 62);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(world.EnterOnline(i));
        world.RunFor(1.0);
    }
    ASSERT_EQ(world.State(2), RACESTATUS::READYING_UP);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(CountersShown(world, i)) << "client " << i;
}

}
