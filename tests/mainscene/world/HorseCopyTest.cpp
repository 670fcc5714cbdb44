/*
 * Runs two players' games side by side and checks that a horse is moved only on its owner's side.
 * The first player spawns the horse, the second finds its copy by the shared view ID, and each
 * order is given inside a scope of the runtime it is meant for. The owner's ride comes first, to
 * show that the stream moves the copy, and then the copy gets an order of its own that must change
 * nothing.
 */
#include "tests/support/NetHarness.h"
#include "tests/support/WorldFixture.h"

#include "horses/records/HorseDataManager.h"
#include "scenes/main/MainHorseModel.h"

#include "engine/net/NetworkView.h"

#include <gtest/gtest.h>

namespace {

using namespace worldtest;
using engine::testing::NetHarness;
using QuillmoorGames::Stallwend::HorseBody;
using QuillmoorGames::Stallwend::HorseData;
using QuillmoorGames::Stallwend::HorseDataManager;
using QuillmoorGames::Stallwend::HorseSpawner;

// The main-view models with their world parts, the horse holders and the field's graph.
void SetUpWorld(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    stallwend::scenes::RegisterHorseTemplates(runtime, stallwend::scenes::AddMainSceneHorseParts);
}

// Run for both runtimes before the players are seated, so each has the field's graph and the
// spawner's scene parts when the horse appears.
void AddField(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    engine::nav::NavMesh::SetData(engine::nav::NavMeshData::FromJson(kField, "field"));
    stallwend::scenes::AddHorseSceneComponents(GameObject::Create("Scripts"));
}

// Only the owner's device drives a horse: the copy on another player's device has its agent
// and movement off, goes where the owner's stream puts it, and a destination given to it
// there moves nothing.
TEST(HorseCopy, AnotherPlayersHorseNeverMovesItself) {
    NetHarness h(2, SetUpWorld);
    for (int i = 0; i < h.Count(); ++i) AddField(h.RuntimeAt(i));
    ASSERT_TRUE(h.Seat("MAIN 000001 Meadow", {0, 1}));
    // The ID links the two sides: the owner's pointer is no use for finding the other runtime's
    // object.
    int viewID = 0;
    HorseMovement* own = nullptr;
    {
        engine::Runtime::Scope scope(h.RuntimeAt(0));
        HorseDataManager::Instance().AddNewHorseData(0, std::make_shared<HorseData>());
        HorseBody* body = engine::Object::FindObjectOfType<HorseSpawner>()->SpawnHorseBody(
            HorseDataManager::Instance().GetHorseData(0), {-5, 0, -10}, Quaternion::Euler(0, 90, 0), true);
        ASSERT_NE(body, nullptr);
        viewID = body->GetComponent<engine::net::NetworkView>()->viewID();
        own = body->GetComponent<HorseMovement>();
    }
    // Looks the view up afresh on each call and gives null until the horse has reached the second
    // client, which lets StepUntil poll it.
    auto copyOf = [&]() -> HorseMovement* {
        engine::net::NetworkView* view = h.Client(1).FindView(viewID);
        return view ? view->GetComponent<HorseMovement>() : nullptr;
    };
    ASSERT_TRUE(h.StepUntil([&] { return copyOf() != nullptr; }));
    h.Step(2);
    HorseMovement* copy = copyOf();
    EXPECT_FALSE(copy->enabled());
    EXPECT_FALSE(copy->navAgent->enabled());
    EXPECT_TRUE(own->enabled()) << "the owner drives its own";

    {
        engine::Runtime::Scope scope(h.RuntimeAt(0));
        own->SetTopSpeed(MovementSpeed::Gallop);
        own->MoveToPosition({10, 0, -10});
    }
    ASSERT_TRUE(h.StepUntil([&] { return own->currentState == HorseMovement::MovementState::IDLE; }, 1200));
    h.RunFor(2);
    // The ride is 15 long, from x -5 to 10, so a copy left at the start would miss the 0.7 by far.
    EXPECT_LT(Vector3::Distance(copy->transform().position(), {10, 0, -10}), 0.7f) << "the stream took the copy along";

    // Taken after the two seconds above, when the owner stands idle, so that late stream movement
    // isn't mistaken for the copy's own.
    const Vector3 synced = copy->transform().position();
    {
        engine::Runtime::Scope scope(h.RuntimeAt(1));
        copy->SetTopSpeed(MovementSpeed::Gallop);
        copy->MoveToPosition({-15, 0, -15});
    }
    h.RunFor(2);
    EXPECT_TRUE(copy->transform().position() == synced) << copy->transform().position();
    // Position alone could hide a copy that set off and was put back by the stream; having no path
    // shows the order never took hold.
    EXPECT_FALSE(copy->navAgent->hasPath());
}

}
