/*
 * Checks how a spawner hands its points to horses, first in one offline runtime and then between
 * two networked clients. SpawnToAvailablePoint picks the first free point, moves the horse there
 * and marks the point as taken, and the second test also sends the underlying call directly to see
 * it refused. Objects belong to the runtime whose Scope is open, so each block opens the scope of
 * the client it acts for. Both clients must build the same spawner before any call is sent.
 */
#include "racing/manager/SpawnPoint.h"
#include "racing/prototype/Spawner.h"
#include "tests/support/NetHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;
using engine::testing::NetHarness;
using RacingScripts::Spawner;
using RacingScripts::SpawnPoint;

// The same number on every client, so that a call sent through one spawner's view reaches its
// counterpart on the other.
constexpr int kSpawnerView = 3;

// A spawner with two points, 5 apart, on its own scene view.
Spawner& MakeSpawner() {
    GameObject& root = GameObject::Create("Spawner");
    root.AddComponent<engine::net::NetworkView>().SetViewID(kSpawnerView);
    for (int i = 0; i < 2; ++i) {
        GameObject& point = GameObject::Create("Point", &root.transform());
        // The points stand at x 5 and 10, never at 0, so a horse left at its starting place can't
        // be mistaken for one that was moved.
        point.transform().SetLocalPosition({5.0f * static_cast<float>(i + 1), 0, 0});
        point.AddComponent<SpawnPoint>();
    }
    // Added last, once the points exist under the root: the count of 2 is expected right after
    // this returns, with no frame in between.
    return root.AddComponent<Spawner>();
}

// Opens its own scope because it is called before the caller has one. The horse needs a network
// view, since the spawner is handed the view and the calls name the horse by its ID.
void RegisterHorse(Runtime& rt) {
    Runtime::Scope scope(rt);
    rt.GetTemplates().Register("ProtoHorse", [](GameObject& root) { root.AddComponent<engine::net::NetworkView>(); });
}

// Offline every call takes effect at once: two horses take points 0 and 1, a third finds
// none, says so and sends nothing.
TEST(Spawner, TakesTheFreePointsInOrderAndSaysWhenNoneIsLeft) {
    Runtime rt;
    RegisterHorse(rt);
    Runtime::Scope scope(rt);
    auto& client = engine::net::Client::Current();
    ASSERT_TRUE(client.SetOfflineMode(true));
    ASSERT_TRUE(client.CreateRoom("RACE 000001 Test"));
    rt.Step(1.0 / 60);
    Spawner& spawner = MakeSpawner();
    EXPECT_EQ(spawner.totalSpawnPoints, 2);
    std::vector<GameObject*> horses;
    // Three horses for two points, all starting at z -10, away from both points.
    for (int i = 0; i < 3; ++i) horses.push_back(client.Instantiate("ProtoHorse", {0, 0, -10}, engine::Quaternion::identity));
    spawner.SpawnToAvailablePoint(*horses[0]->GetComponent<engine::net::NetworkView>());
    spawner.SpawnToAvailablePoint(*horses[1]->GetComponent<engine::net::NetworkView>());
    EXPECT_EQ(horses[0]->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(horses[1]->transform().position(), Vector3(10, 0, 0));
    EXPECT_FALSE(spawner.spawnPoints[0]->available);
    EXPECT_FALSE(spawner.spawnPoints[1]->available);
    // Checked before the third horse asks, so the warning found afterwards can only come from that
    // request.
    EXPECT_FALSE(rt.Logs().Contains(Spawner::NO_POINTS_WARNING));
    spawner.SpawnToAvailablePoint(*horses[2]->GetComponent<engine::net::NetworkView>());
    EXPECT_TRUE(rt.Logs().Contains(Spawner::NO_POINTS_WARNING));
    EXPECT_EQ(horses[2]->transform().position(), Vector3(0, 0, -10));
}

// Another player's call cannot move a horse it does not own, nor name a point there is not.
TEST(Spawner, OnlyTheOwnerMovesItsHorseAndOnlyToAPointThereIs) {
    NetHarness h(2, RegisterHorse);
    ASSERT_TRUE(h.Seat("RACE 000002 Test", {0, 1}));
    Spawner* spawners[2];
    for (int i = 0; i < 2; ++i) {
        Runtime::Scope scope(h.RuntimeAt(i));
        spawners[i] = &MakeSpawner();
    }
    // Client 0 creates the horse and so owns it; the ID is what both clients know it by.
    int viewID = 0;
    {
        Runtime::Scope scope(h.RuntimeAt(0));
        viewID = h.Client(0).Instantiate("ProtoHorse", {0, 0, -10}, engine::Quaternion::identity)
                     ->GetComponent<engine::net::NetworkView>()
                     ->viewID();
    }
    // Client 1 must have its copy of the horse before it sends calls about it, or they would name
    // a view it doesn't know.
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(1).FindView(viewID) != nullptr; }));
    {
        Runtime::Scope scope(h.RuntimeAt(1));
        // Client 1 sends the call itself, past the choice of a free point: once for point 0, which
        // exists and is free, and once for point 7, where there are only two.
        spawners[1]->GetComponent<engine::net::NetworkView>()->RPC(Spawner::SET_POINT_CALL, engine::net::RpcTarget::All, 0,
                                                                    viewID);
        spawners[1]->GetComponent<engine::net::NetworkView>()->RPC(Spawner::SET_POINT_CALL, engine::net::RpcTarget::All, 7,
                                                                    viewID);
    }
    h.RunFor(0.5);
    // Both clients must have refused, the sender as well. The point stays free too, since a
    // refused call must not use it up.
    for (int i = 0; i < 2; ++i) {
        Runtime::Scope scope(h.RuntimeAt(i));
        EXPECT_EQ(h.Client(i).FindView(viewID)->transform().position(), Vector3(0, 0, -10)) << "client " << i;
        EXPECT_TRUE(spawners[i]->spawnPoints[0]->available);
    }
    {
        Runtime::Scope scope(h.RuntimeAt(0));
        // The same horse and the same point 0, now asked for by the owner: the move and the taken
        // point show on both clients.
        spawners[0]->SpawnToAvailablePoint(*h.Client(0).FindView(viewID));
    }
    h.RunFor(0.5);
    for (int i = 0; i < 2; ++i) {
        Runtime::Scope scope(h.RuntimeAt(i));
        EXPECT_EQ(h.Client(i).FindView(viewID)->transform().position(), Vector3(5, 0, 0)) << "client " << i;
        EXPECT_FALSE(spawners[i]->spawnPoints[0]->available);
    }
}

}
