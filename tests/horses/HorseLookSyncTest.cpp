/*
 * Runs up to three game clients against one room and checks that a horse's look, model and
 * animation agree on each. The owner spawns a horse from a record, its look goes out as buffered
 * calls on the horse's network view, and the other clients' copies are dressed by those calls
 * alone. Tests then compare three things: the calls a copy heard, what hangs on its joints, and
 * what was saved in each client's preferences. Work on a client's objects is done inside a scope
 * for that client's runtime, and the network is stepped before other clients are examined.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/Client.h"
#include "engine/net/PositionSync.h"
#include "engine/net/NetworkView.h"
#include "engine/prefs/ProtectedStore.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseDataManager.h"
#include "horses/bodies/HorseSpawner.h"
#include "tests/horses/HorseTestParts.h"
#include "tests/support/NetHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
namespace {

using engine::Runtime;
using engine::net::NetworkView;
using engine::net::RpcTarget;
using namespace testing;

constexpr int kOwner = 0;
constexpr int kOther = 1;
// Not seated at the start; the tests that need it connect it after the calls were sent.
constexpr int kLateJoiner = 2;
const std::string kRoom = "MAIN 123456 Meadow";

// Every client of a main room with the horse holders in its scene; client 0 owns slot 0's horse.
class HorseLookSync : public ::testing::Test {
protected:
    HorseLookSync() : net(3, SetUpHorses) {
        // Each runtime gets its own spawner and record holders, the late joiner's included, since
        // a copy has to be built there too.
        for (int i = 0; i < net.Count(); ++i) AddScripts(net.RuntimeAt(i));
    }

    // The owner spawns the record of slot 0 as its networked horse.
    HorseBody& SpawnOwnHorse(const HorseData& look, bool isMainView = true) {
        // Instance() and FindObjectOfType take no runtime, so the scope decides whose manager and
        // spawner are used.
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        auto& manager = HorseDataManager::Instance();
        // The record is a copy, so changes made through the horse do not alter the look the test
        // passed in.
        manager.AddNewHorseData(0, std::make_shared<HorseData>(look));
        HorseSpawner* spawner = engine::Object::FindObjectOfType<HorseSpawner>();
        HorseBody* body =
            spawner->SpawnHorseBody(manager.GetHorseData(0), {1, 0, 2}, engine::Quaternion::identity, isMainView);
        EXPECT_NE(body, nullptr);
        // Copy() finds horses by this number. Another spawn through this helper points it at the
        // new horse; a spawn made directly on the spawner leaves it alone.
        viewID = body->GetComponent<NetworkView>()->viewID();
        return *body;
    }

    // Client i's copy of the owner's horse, or nullptr when it has none.
    HorseBody* Copy(int i) {
        NetworkView* view = net.Client(i).FindView(viewID);
        return view ? view->GetComponent<HorseBody>() : nullptr;
    }

    // Needs the copy to exist, so callers check Copy(i) first, as the StepUntil conditions do.
    std::vector<std::string> Calls(int i) { return Copy(i)->GetComponent<LookCallRecorder>()->lines; }

    int StoredOnOwnerSide(int client, const char* suffix) {
        // A key that was never written reads as -1, which tells "not stored" apart from a stored
        // 0. The suffix "_HeadAccessory" gives the key "HorseData_0_HeadAccessory".
        return net.RuntimeAt(client).GetProtectedPrefs().GetInt(std::string("HorseData_0") + suffix, -1);
    }

    // What a copy shows, as one line per place, for comparing copies with one another.
    static std::vector<std::string> Shown(const HorseBody& body) {
        std::vector<std::string> shown;
        // Joins the names into one line, so a head with one mask reads
        // "head:HeadAccessory_2(Clone),". An empty joint still gives its label, which keeps the
        // lines of two copies aligned.
        const auto add = [&shown](const std::string& what, const std::vector<std::string>& names) {
            std::string line = what + ":";
            for (const auto& n : names) line += n + ",";
            shown.push_back(line);
        };
        add("head", Attached(body.headJoint.Get()));
        add("body", Attached(body.bodyJoint.Get()));
        // One line per joint, so a piece missing from a single leg shows up as a difference.
        for (const auto& j : body.legJoint) add("leg", Attached(j.Get()));
        for (const auto& j : body.tailJoints) add("tail", Attached(j.Get()));
        for (const auto& j : body.maneJoints) add("mane", Attached(j.Get()));
        add("glow", Attached(body.particleJoint.Get()));
        add("trail", Attached(body.trailJoint.Get()));
        add("horn", Attached(body.hornJoint.Get()));
        add("materials", {MaterialName(body, 0), MaterialName(body, 1), MaterialName(body, 2)});
        shown.push_back(body.wingRenderer ? "wings" : "no wings");
        return shown;
    }

    engine::testing::NetHarness net;
    int viewID = 0;
};

TEST_F(HorseLookSync, ASpawnedHorseIsDressedOnEveryClientByTwelveCallsInOrder) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    SpawnOwnHorse(FullLook());
    net.Step(3);

    // The numbers are the enum values of FullLook(): its Eye3 arrives as 2 and its GALAXY coat as
    // 18. The body accessory, which FullLook() leaves unset, is sent as 0. Removing the wings
    // carries no argument, so that line has no colon.
    const std::vector<std::string> expected = {"ChangeBodyAccessoryRPC:0",
                                               "ChangeHeadAccessoryRPC:2",
                                               "ChangeLegAccessoriesRPC:4",
                                               "ChangeTailAccessoriesRPC:4",
                                               "ChangeManeAccessoriesRPC:1",
                                               "ChangeBodyMaterialRPC:18",
                                               "ChangeTailAndManeMaterialRPC:7",
                                               "ChangeEyeMaterialRPC:2",
                                               "ChangeParticleAccessoryRPC:2",
                                               "ChangeTrailAccessoryRPC:2",
                                               "AddHornRPC:4",
                                               "RemoveWingRPC"};
    // The owner is checked as well, since it receives its own calls and is dressed by the same
    // twelve.
    for (int i : {kOwner, kOther}) {
        SCOPED_TRACE(i);
        ASSERT_NE(Copy(i), nullptr);
        EXPECT_EQ(Calls(i), expected);
    }
    HorseBody& copy = *Copy(kOther);
    // Another player's copy has no record. It only shows what the calls tell it, and both flags
    // are off so that it neither saves nor sends changes of its own.
    EXPECT_EQ(copy.GetHorseData(), nullptr);
    EXPECT_FALSE(copy.canStoreChanges);
    EXPECT_FALSE(copy.canUpdateChangesToNetwork);
    EXPECT_EQ(Attached(copy.headJoint.Get()), std::vector<std::string>{"HeadAccessory_2(Clone)"});
    for (const auto& leg : copy.legJoint)
        EXPECT_EQ(Attached(leg.Get()), std::vector<std::string>{"LegAccessory_4(Clone)"});
    // Material slot 0 is the coat, 1 the eyes and 2 the mane and tail hair.
    EXPECT_EQ(MaterialName(copy, 0), "Coat_GALAXY");
    EXPECT_EQ(MaterialName(copy, 1), "Eye_Eye3");
    EXPECT_EQ(MaterialName(copy, 2), "Hair_PINK");
    EXPECT_EQ(Attached(copy.hornJoint.Get()), std::vector<std::string>{"Horn(Clone)"});
    EXPECT_FALSE(copy.wingRenderer);
    EXPECT_EQ(Shown(copy), Shown(*Copy(kOwner)));
}

TEST_F(HorseLookSync, ALateJoinerSeesTheSameLookFromTheRoomsBuffer) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook());
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        // Sent after the spawn, so the buffer holds two head calls, first 2 and then 7, and their
        // order decides the result.
        own.ChangeHeadAccessory(HeadAccessory::Mask7);
    }
    net.Step(3);
    // The client connects only after all calls were sent, so whatever it shows must come from the
    // buffer.
    ASSERT_TRUE(net.Connect(kLateJoiner));
    ASSERT_TRUE(net.Client(kLateJoiner).JoinRoom(kRoom));
    // Twelve calls from the spawn and one for the new mask make 13.
    ASSERT_TRUE(net.StepUntil([&] { return Copy(kLateJoiner) && Calls(kLateJoiner).size() == 13; }));
    // The extra steps give a surplus call time to arrive, which the comparison of call lists below
    // would then catch.
    net.Step(2);

    EXPECT_EQ(Calls(kLateJoiner), Calls(kOther));
    EXPECT_EQ(Shown(*Copy(kLateJoiner)), Shown(*Copy(kOther)));
    // Mask 2 was replayed first and must have been replaced, since exactly one name is expected.
    EXPECT_EQ(Attached(Copy(kLateJoiner)->headJoint.Get()), std::vector<std::string>{"HeadAccessory_7(Clone)"});
}

TEST_F(HorseLookSync, AnOwnersChangeReachesEveryCopyAndIsStoredOnlyOnItsSide) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook());
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        // Two changes go out with no network step between them; the second must win on screen, in
        // the store and in the record.
        own.ChangeHeadAccessory(HeadAccessory::Mask5);
        own.ChangeHeadAccessory(HeadAccessory::Mask9);
    }
    net.Step(3);

    for (int i : {kOwner, kOther}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Attached(Copy(i)->headJoint.Get()), std::vector<std::string>{"HeadAccessory_9(Clone)"});
    }
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HeadAccessory"), 9);
    EXPECT_EQ(own.GetHorseData()->headAccessory, HeadAccessory::Mask9);
    EXPECT_EQ(StoredOnOwnerSide(kOther, "_HeadAccessory"), -1);
    // The other client has no saved key at all, so merely showing a horse leaves its preferences
    // untouched.
    EXPECT_TRUE(net.RuntimeAt(kOther).GetProtectedPrefs().Keys().empty());
    Runtime::Scope scope(net.RuntimeAt(kOwner));
    // Compares pointers: the horse works on the manager's own record, not on a copy, so a change
    // through either is seen by both.
    EXPECT_EQ(own.GetHorseData(), HorseDataManager::Instance().GetHorseData(0));
}

TEST_F(HorseLookSync, ACallFromAPlayerWhoDoesNotOwnTheHorseIsIgnoredEverywhere) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    SpawnOwnHorse(FullLook());
    net.Step(3);
    const std::vector<std::string> before = Shown(*Copy(kOwner));
    {
        Runtime::Scope scope(net.RuntimeAt(kOther));
        NetworkView* view = net.Client(kOther).FindView(viewID);
        // Calls the view directly, because the body's own operations are not what is tested here.
        // The values differ from the look worn (11 against 2, 3 against 18, 0 against 4), so an
        // accepted call would show.
        view->RPC(HorseBody::kChangeHeadAccessoryRPC, RpcTarget::AllBuffered, 11);
        view->RPC(HorseBody::kChangeBodyMaterialRPC, RpcTarget::AllBuffered, 3);
        view->RPC(HorseBody::kChangeLegAccessoriesRPC, RpcTarget::AllBuffered, 0);
    }
    net.Step(3);
    ASSERT_TRUE(net.Connect(kLateJoiner));
    ASSERT_TRUE(net.Client(kLateJoiner).JoinRoom(kRoom));
    // The ignored calls are still delivered and buffered: 12 from the spawn plus these 3 make 15.
    // The recorder hears them, while the body refuses to apply them.
    ASSERT_TRUE(net.StepUntil([&] { return Copy(kLateJoiner) && Calls(kLateJoiner).size() == 15; }));
    net.Step(2);

    for (int i : {kOwner, kOther, kLateJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(*Copy(i)), before);
        EXPECT_TRUE(net.RuntimeAt(i).Logs().Contains("who does not own this horse, ignored"));
    }
    // The owner's saved values are checked too, since an accepted call could have reached its
    // record as well as its model.
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HeadAccessory"), 2);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_BodyMaterial"), 18);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_LegAccessory"), 4);
}

TEST_F(HorseLookSync, ANegativeLookValueAttachesNothingAndIsNeverStored) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook());
    net.Step(3);
    const std::vector<std::string> before = Shown(*Copy(kOther));
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        // The owner's own operations refuse it before anything is sent...
        own.ChangeHeadAccessory(static_cast<HeadAccessory>(-1));
        own.AddHorn(static_cast<HornMaterial>(-3));
        // Still the twelve calls of the spawn, so neither refused operation produced one.
        EXPECT_EQ(Calls(kOwner).size(), 12u);
        // ...and a call that carries one anyway (an older or altered game) is refused on receipt.
        NetworkView* view = own.GetComponent<NetworkView>();
        view->RPC(HorseBody::kChangeHeadAccessoryRPC, RpcTarget::AllBuffered, -1);
        view->RPC(HorseBody::kChangeLegAccessoriesRPC, RpcTarget::AllBuffered, -4);
        view->RPC(HorseBody::kChangeBodyMaterialRPC, RpcTarget::AllBuffered, -1);
        view->RPC(HorseBody::kChangeEyeMaterialRPC, RpcTarget::AllBuffered, -2);
        view->RPC(HorseBody::kChangeParticleAccessoryRPC, RpcTarget::AllBuffered, -1);
        view->RPC(HorseBody::kChangeTrailAccessoryRPC, RpcTarget::AllBuffered, -7);
        view->RPC(HorseBody::kAddHornRPC, RpcTarget::AllBuffered, -3);
    }
    net.Step(3);
    ASSERT_TRUE(net.Connect(kLateJoiner));
    ASSERT_TRUE(net.Client(kLateJoiner).JoinRoom(kRoom));
    // The 12 spawn calls and the 7 sent through the view make 19; the two operations refused
    // earlier add nothing.
    ASSERT_TRUE(net.StepUntil([&] { return Copy(kLateJoiner) && Calls(kLateJoiner).size() == 19; }));
    net.Step(2);

    for (int i : {kOwner, kOther, kLateJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(*Copy(i)), before);
        // The head, coat and particle calls carry -1, and each client must log such a refusal for
        // itself, the late joiner included.
        EXPECT_TRUE(net.RuntimeAt(i).Logs().Contains("with the look value -1 ignored"));
    }
    // These are the values FullLook() was stored with, one for each kind that was sent a negative
    // number.
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HeadAccessory"), 2);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_LegAccessory"), 4);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_BodyMaterial"), 18);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_EyeMaterial"), 2);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_ParticleAccessory"), 2);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_TrailAccessory"), 2);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HornMaterial"), 4);
    EXPECT_EQ(own.GetHorseData()->headAccessory, HeadAccessory::Mask2);
}

TEST_F(HorseLookSync, ValuesPastTheEndOfTheirListsAreShownAndStoredAsTheirKindSays) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook());
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        // Each number lies past the end of its list, but the kinds answer differently: accessories
        // attach nothing, while materials fall back to one that exists.
        own.ChangeHeadAccessory(static_cast<HeadAccessory>(40));
        own.ChangeTailAccessories(static_cast<TailAccessory>(6));
        own.ChangeBodyMaterial(static_cast<BodyMaterial>(30));
        own.ChangeEyeMaterial(static_cast<EyeMaterial>(11));
        own.ChangeParticleAccessory(static_cast<ParticleAccessory>(4));
        own.AddHorn(static_cast<HornMaterial>(7));
    }
    net.Step(3);

    for (int i : {kOwner, kOther}) {
        SCOPED_TRACE(i);
        HorseBody& copy = *Copy(i);
        EXPECT_TRUE(Attached(copy.headJoint.Get()).empty());
        for (const auto& tail : copy.tailJoints) EXPECT_TRUE(Attached(tail.Get()).empty());
        EXPECT_TRUE(Attached(copy.particleJoint.Get()).empty());
        // Coat 30 falls back to Coat_BAY and eye 11 to Eye_Eye1, so the model is never left
        // without a material.
        EXPECT_EQ(MaterialName(copy, 0), "Coat_BAY");
        EXPECT_EQ(MaterialName(copy, 1), "Eye_Eye1");
        // The horn from the spawn stays and AddHorn hangs another beside it, so the new one is
        // child 1. Its value 7 falls back to Horn_Blue.
        EXPECT_EQ(Attached(copy.hornJoint.Get()).size(), 2u);
        EXPECT_EQ(
            copy.hornJoint->GetChild(1)->gameObject().GetComponent<engine::render::Renderer>()->materials()[0].name,
            "Horn_Blue");
    }
    // An accessory the game does not know is worn as nothing; the other kinds keep the value.
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HeadAccessory"), 0);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_TailAccessory"), 0);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_BodyMaterial"), 30);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_EyeMaterial"), 11);
    // Here the particle goes with the materials: nothing is attached for 4, yet 4 is what gets
    // saved.
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_ParticleAccessory"), 4);
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HornMaterial"), 7);
}

TEST_F(HorseLookSync, ARaceHorseChangesItsLookEverywhereButNeverSavesTheRecord) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook(), false);
    EXPECT_EQ(own.gameObject().name, "Horse_Pegasus_Mustang_RaceView(Clone)");
    // Being the owner's horse lets it send changes; being a race view keeps it from saving them.
    // The two flags are independent.
    EXPECT_FALSE(own.canStoreChanges);
    EXPECT_TRUE(own.canUpdateChangesToNetwork);
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        own.ChangeHeadAccessory(HeadAccessory::Mask12);
    }
    net.Step(3);

    for (int i : {kOwner, kOther}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Attached(Copy(i)->headJoint.Get()), std::vector<std::string>{"HeadAccessory_12(Clone)"});
    }
    // The mask from the original record remains saved, although both clients now show mask 12.
    EXPECT_EQ(StoredOnOwnerSide(kOwner, "_HeadAccessory"), 2);
    Runtime::Scope scope(net.RuntimeAt(kOwner));
    EXPECT_EQ(HorseDataManager::Instance().GetHorseData(0)->headAccessory, HeadAccessory::Mask2);
}

TEST_F(HorseLookSync, TheModelTemplateFollowsTheBreedAndTheView) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseData look;
    look.horseBreed = HorseBreed::Horse_Friesian;
    HorseBody& race = SpawnOwnHorse(look, false);
    EXPECT_EQ(race.gameObject().name, "Horse_Friesian_RaceView(Clone)");
    EXPECT_FALSE(race.canStoreChanges);
    Runtime::Scope scope(net.RuntimeAt(kOwner));
    HorseSpawner* spawner = engine::Object::FindObjectOfType<HorseSpawner>();
    HorseBody* main =
        spawner->SpawnHorseBody(std::make_shared<HorseData>(look), {}, engine::Quaternion::identity, true);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name, "Horse_Friesian_MainView(Clone)");
    EXPECT_TRUE(main->canStoreChanges);
    EXPECT_TRUE(main->canUpdateChangesToNetwork);
    // A networked horse keeps everything on: it moves, syncs its place and animation, and acts.
    EXPECT_TRUE(main->GetComponent<engine::nav::NavMeshAgent>()->enabled());
    EXPECT_TRUE(main->GetComponent<engine::net::PositionSync>()->enabled());
    EXPECT_EQ(main->GetComponent<NetworkView>()->observed.size(), 2u);
    EXPECT_TRUE(main->GetComponent<FakeWorldBehaviour>()->enabled());
    // The race model has no agent at all, rather than one that is switched off.
    EXPECT_EQ(race.GetComponent<engine::nav::NavMeshAgent>(), nullptr);
}

TEST_F(HorseLookSync, ABreedThatIsNoBreedSpawnsAsAClydesdaleAndTheRecordSaysSo) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseData look;
    // A number with no breed behind it, as a damaged record might hold.
    look.horseBreed = static_cast<HorseBreed>(5);
    HorseBody& own = SpawnOwnHorse(look);
    net.Step(3);

    EXPECT_EQ(own.gameObject().name, "Horse_Clydesdale_MainView(Clone)");
    // The spawn corrects the record itself, not just the choice of model. The local look keeps the
    // 5, because the helper copied it.
    EXPECT_EQ(own.GetHorseData()->horseBreed, HorseBreed::Horse_Clydesdale);
    ASSERT_NE(Copy(kOther), nullptr);
    // The other client builds the same template, so the correction was made before the horse was
    // announced.
    EXPECT_EQ(Copy(kOther)->gameObject().name, "Horse_Clydesdale_MainView(Clone)");
}

TEST_F(HorseLookSync, TheWingedMovementKnowsWhetherTheLookKeepsItsWings) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseData winged;
    winged.horseBreed = HorseBreed::Horse_Pegasus_Pony;
    winged.SetHasWings(true);
    HorseBody& flier = SpawnOwnHorse(winged);
    net.Step(3);
    // The flag starts out false in the fake, so true proves that the spawn set it.
    EXPECT_TRUE(flier.GetComponent<FakeWingedMovement>()->isPegasus);
    EXPECT_TRUE(flier.wingRenderer);
    EXPECT_TRUE(Copy(kOther)->wingRenderer);

    Runtime::Scope scope(net.RuntimeAt(kOwner));
    // Same breed, different wings: the result below therefore follows from the look and not from
    // the breed.
    HorseData grounded = winged;
    grounded.SetHasWings(false);
    HorseSpawner* spawner = engine::Object::FindObjectOfType<HorseSpawner>();
    // Goes straight to the spawner, leaving slot 0 and the remembered view number with the first
    // horse.
    HorseBody* walker =
        spawner->SpawnHorseBody(std::make_shared<HorseData>(grounded), {}, engine::Quaternion::identity, true);
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->GetComponent<FakeWingedMovement>()->isPegasus);
    EXPECT_FALSE(walker->wingRenderer);
}

}
}

namespace QuillmoorGames::Stallwend {
namespace {

TEST_F(HorseLookSync, TheOwnersAnimationParametersAndStateReachTheCopies) {
    ASSERT_TRUE(net.Seat(kRoom, {kOwner, kOther}));
    HorseBody& own = SpawnOwnHorse(FullLook());
    auto* animator = own.GetComponent<engine::anim::Animator>();
    // Without a controller there would be no parameters or states to compare, so the test stops
    // here.
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    {
        Runtime::Scope scope(net.RuntimeAt(kOwner));
        // Set on the owner's animator only; the copy can get these values only through the
        // network.
        animator->SetBool("moving", true);
        animator->SetFloat("velz", 0.75f);
    }
    // Runs for half a second rather than a few steps, which gives the values time to arrive and
    // both animators time to change state.
    net.RunFor(0.5);

    auto* copy = Copy(kOther)->GetComponent<engine::anim::Animator>();
    EXPECT_TRUE(copy->GetBool("moving"));
    EXPECT_FLOAT_EQ(copy->GetFloat("velz"), 0.75f);
    // The state is checked on both sides, since matching parameters alone would not show that the
    // copy's animator acted on them.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Locomotion");
    EXPECT_EQ(copy->GetCurrentAnimatorStateInfo(0).name, "Locomotion");
}

}
}
