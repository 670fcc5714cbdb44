/*
 * Puts three clients in one online room and has one of them send calls or properties it has no
 * right to. A call is sent in the sender's own context, time runs so that it can reach the others,
 * and then the clients' own copies of the race are looked at. The fixture leaves all three in
 * READYING_UP, the state from which both tests start.
 */
#include "tests/racing/RaceWorld.h"

#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/SpawnPoint.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/states/StateRaceActive.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

namespace {

using namespace RacingScripts;
using engine::net::RpcTarget;

class Faults : public ::testing::Test {
protected:
    racetest::RaceWorld world{3, 31};

    // Client 0 enters first and is the master that the tests count on. The others follow one at a
    // time, with half a second between them for the clients to catch up. If an assertion fails
    // here, the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(world.EnterOnline(0));
        world.RunFor(0.5);
        for (int i = 1; i < 3; ++i) {
            ASSERT_TRUE(world.EnterOnline(i));
            world.RunFor(0.5);
        }
        world.RunFor(0.5);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(world.State(i), RACESTATUS::READYING_UP);
    }
    engine::net::NetworkView& ManagerView(int i) { return *world.Manager(i).GetComponent<engine::net::NetworkView>(); }
    engine::net::NetworkView& CourseView(int i) {
        return *world.Manager(i).raceCourseGenerator->GetComponent<engine::net::NetworkView>();
    }
    // Finds client i's own copy of the horse that belongs to the client numbered owner, matching
    // by actor number because list positions need not agree. Empty entries are skipped. With no
    // match it throws, which fails the test instead of handing back a bad reference.
    engine::net::NetworkView& HorseView(int i, int owner) {
        for (const auto& ref : world.Manager(i).horsesOnCourse)
            if (ref && ref->View()->OwnerActorNumber() == world.Client(owner).LocalPlayer()->ActorNumber()) return *ref->View();
        throw std::runtime_error("no horse");
    }
};

// Calls only the master may send (or only a horse's owner), sent by player 2, who is neither:
// every client ignores them.
TEST_F(Faults, ForgedCallsChangeNothingOnAnyClient) {
    // The send function runs once per case, while the unchanged check is asked of all three
    // clients in turn.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::function<bool(int client)> unchanged;
    };
    const auto m = [&](int i) -> RaceManager& { return world.Manager(i); };
    const int actor1 = world.Client(1).LocalPlayer()->ActorNumber();
    // The time stamp, course generation and lane position are read on client 1 before anything is
    // sent. The checks on the other clients compare with these same values, so they also need the
    // clients to agree at the start.
    const double stamp = m(1).timeStamp;
    const int generation = m(1).raceCourseGenerator->courseGeneration;
    const engine::Vector3 lane1 = m(1).LocalRacehorse()->transform().position();
    // Moves client 1's horse 5 ahead of its lane start, so that a return to the spawn point would
    // show. The check asks for more than 4 ahead, which leaves a little slack, and looks at client
    // 1 alone.
    world.With(1, [&] { m(1).LocalRacehorse()->transform().SetPosition(lane1 + engine::Vector3(0, 0, 5)); });
    // Wraps a call so that it runs later in client 2's context. The function is captured by value
    // because the parameter is gone by the time the case is sent; a reference to it would dangle.
    const auto from2 = [&](std::function<void()> f) { return [&, f] { world.With(2, f); }; };
    // Arguments such as view IDs are looked up when a case is sent, not when the table is built.
    // Two checks do not look at all clients: the course generation check passes over client 2, the
    // sender, and the LeaveRaceRPC check asks only whether client 1 is still in the room.
    const Case cases[] = {
        {"InstantiateHorse", from2([&] { ManagerView(2).RPC("InstantiateHorse", world.Client(2).CurrentRoom()->GetPlayer(actor1)); }),
         [&](int i) { return m(i).HorseCount() == 3; }},
        {"AddPlayerToWaitingListRPC", from2([&] { ManagerView(2).RPC("AddPlayerToWaitingListRPC", RpcTarget::All, actor1); }),
         [&](int i) { return m(i).waitingPlayers.empty(); }},
        {"SetCountdownTimeStamp", from2([&] { ManagerView(2).RPC("SetCountdownTimeStamp", RpcTarget::All, 1.0); }),
         [&](int i) { return m(i).timeStamp == stamp; }},
        {"SendPlayerBackToSpawn", from2([&] { ManagerView(2).RPC("SendPlayerBackToSpawn", RpcTarget::All); }),
         [&](int i) { return i != 1 || m(1).LocalRacehorse()->transform().position().z > lane1.z + 4; }},
        {"GoToStateRPC to the countdown", from2([&] { ManagerView(2).RPC("GoToStateRPC", RpcTarget::All, 1, 2); }),
         [&](int i) { return world.State(i) == RACESTATUS::READYING_UP; }},
        {"GoToStateRPC (0, 1) while nobody waits", from2([&] { ManagerView(2).RPC("GoToStateRPC", RpcTarget::All, 0, 1); }),
         [&](int i) { return world.State(i) == RACESTATUS::READYING_UP; }},
        {"SetSpawnPointToUnavailableRPC for a lane it does not hold",
         from2([&] { ManagerView(2).RPC("SetSpawnPointToUnavailableRPC", RpcTarget::All, 4); }),
         [&](int i) { return m(i).Lanes()->GetSpawnPoint(4)->Available() && m(i).Lanes()->COccupiedLanes() == 3; }},
        {"SetSpawnPointToUnavailableRPC for no lane", from2([&] { ManagerView(2).RPC("SetSpawnPointToUnavailableRPC", RpcTarget::All, 77); }),
         [&](int i) { return m(i).Lanes()->COccupiedLanes() == 3; }},
        {"SetLeadingRacerRPC", from2([&] { ManagerView(2).RPC("SetLeadingRacerRPC", RpcTarget::All, HorseView(2, 2).viewID()); }),
         [&](int i) { return !m(i).leadingRacer; }},
        {"SendPlayerToAddToScoreboardRPC", from2([&] { ManagerView(2).RPC("SendPlayerToAddToScoreboardRPC", RpcTarget::All, std::string("Cheat")); }),
         [&](int i) { return m(i).placingsAnnounced == 0; }},
        {"SendPlayerRaceResult", from2([&] { ManagerView(2).RPC("SendPlayerRaceResult", world.Client(2).CurrentRoom()->GetPlayer(actor1), 1); }),
         [&](int i) { return m(i).placement == 0; }},
        {"OnRaceFinishedRPC before the race", from2([&] { ManagerView(2).RPC("OnRaceFinishedRPC", RpcTarget::All); }),
         [&](int i) { return m(i).placingsAnnounced == 0; }},
        {"SpawnObstacleSuperBlockRPC", from2([&] { CourseView(2).RPC("SpawnObstacleSuperBlockRPC", RpcTarget::AllViaServer, engine::Vector3(0, 0, 0), 0, 2); }),
         [&](int i) { return m(i).raceCourseGenerator->activeObstacleSuperblocks.empty(); }},
        {"GenerateNewCourseGloballyRPC", from2([&] { CourseView(2).RPC("GenerateNewCourseGloballyRPC", RpcTarget::All, 0); }),
         [&](int i) { return i == 2 || m(i).raceCourseGenerator->courseGeneration == generation; }},
        {"StorePhotonViewIDToListRPC for another's horse",
         from2([&] { ManagerView(2).RPC("StorePhotonViewIDToListRPC", RpcTarget::All, HorseView(2, 1).viewID()); }),
         [&](int i) { return m(i).HorseCount() == 3; }},
        {"StorePhotonViewIDToListRPC for no horse", from2([&] { ManagerView(2).RPC("StorePhotonViewIDToListRPC", RpcTarget::All, 1); }),
         [&](int i) { return m(i).HorseCount() == 3; }},
        {"StorePhotonViewIDToListRPC of its own horse again",
         from2([&] { ManagerView(2).RPC("StorePhotonViewIDToListRPC", RpcTarget::All, HorseView(2, 2).viewID()); }),
         [&](int i) { return m(i).HorseCount() == 3; }},
        {"SetRaceEligibilityRPC on another's horse", from2([&] { HorseView(2, 1).RPC("SetRaceEligibilityRPC", RpcTarget::All, false); }),
         [&](int i) { return HorseView(i, 1).GetComponent<RaceHorseController>()->canRace; }},
        {"LeaveRaceRPC", from2([&] { ManagerView(2).RPC("LeaveRaceRPC", world.Client(2).CurrentRoom()->GetPlayer(actor1)); }),
         [&](int) { return world.Client(1).InRoom(); }},
    };
    // The cases share one world and nothing is reset between them. A call that did get through
    // could therefore make later cases fail too, so look at the first failure before the rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        world.RunFor(0.3);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.unchanged(i)) << "client " << i;
    }
    // The master's own call with a state that does not exist is refused as well.
    world.With(0, [&] { ManagerView(0).RPC("GoToStateRPC", RpcTarget::All, 1, 9); });
    // Without this wait the states would be read before the call could arrive, and the check would
    // pass whatever the clients did with it.
    world.RunFor(0.3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world.State(i), RACESTATUS::READYING_UP);
}

// A player's own "spawnIndex" out of range is read as no lane: leaving frees nothing.
TEST_F(Faults, AForgedSpawnIndexFreesNoLane) {
    // The property is set by its own player, so the sender is entitled to change it and just the
    // value is wrong: 9 is not a lane.
    world.With(2, [&] {
        engine::net::Properties forged;
        forged["spawnIndex"] = engine::net::Value(std::int32_t{9});
        world.Client(2).SetLocalPlayerProperties(forged);
    });
    // Gives the other clients time to receive the forged value before the player leaves, so that
    // they work with 9 and not with the real lane.
    world.RunFor(0.3);
    world.With(2, [&] { world.Client(2).LeaveRoom(); });
    world.RunFor(0.5);
    for (int i = 0; i < 2; ++i) {
        // The horse count drops to 2 but three lanes stay occupied, because the lane to free is
        // taken from the forged value.
        EXPECT_EQ(world.Manager(i).Lanes()->COccupiedLanes(), 3);
        EXPECT_EQ(world.Manager(i).HorseCount(), 2) << "its horse leaves with it";
    }
}

}
