/*
 * Checks how horse bodies are spawned, dressed and saved. The fixture loads a scene with the
 * holders, the spawner and a stage; a record goes to the spawner, which returns a body dressed to
 * match, and the tests then call the body's change methods. Changes are read back where they land:
 * objects on the joints, materials on the renderers, stored numbers for slot 3, and remote calls
 * noted by the recorder. Two flags on the body, canStoreChanges and canUpdateChangesToNetwork,
 * tell whether a spawn kind saves or sends. Later tests cover rooms, offline play and the material
 * lists.
 */
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/AnimatorSync.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/render/ParticleSystem.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseDataManager.h"
#include "horses/bodies/HorseMaterialHolder.h"
#include "horses/bodies/HorseSpawner.h"
#include "tests/horses/HorseTestParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using namespace testing;

// One runtime outside any room, with a scene that holds the horse holders, the spawner and
// a stage to put local horses on.
class HorseBodyTest : public ::testing::Test {
protected:
    HorseBodyTest() {
        SetUpHorses(rt);
        rt.GetSceneManager().Register("Horses", [this](engine::Scene&) {
            stallwend::scenes::AddHorseSceneComponents(GameObject::Create("Scripts"));
            stage = &GameObject::Create("Stage");
        });
        rt.GetSceneManager().LoadScene("Horses");
        spawner = engine::Object::FindObjectOfType<HorseSpawner>();
    }

    // Slot 3's stored record, shown on the stable's display horse.
    HorseBody& StableHorse(const HorseData& look) {
        // The manager refuses an occupied slot, so slot 3 has to be empty when this helper is
        // called.
        HorseDataManager::Instance().AddNewHorseData(3, std::make_shared<HorseData>(look));
        HorseBody* body = spawner->SpawnStableDisplayHorse(HorseDataManager::Instance().GetHorseData(3),
                                                           stage->transform(), {}, Quaternion::identity);
        EXPECT_NE(body, nullptr);
        return *body;
    }
    // The -1 default tells a missing key from a stored 0, which is what NONE is saved as.
    int Stored(const char* suffix) { return rt.GetProtectedPrefs().GetInt(std::string("HorseData_3") + suffix, -1); }
    std::vector<std::string> Calls(const HorseBody& body) { return body.GetComponent<LookCallRecorder>()->lines; }

    engine::Runtime rt;
    engine::Runtime::Scope scope{rt};
    GameObject* stage = nullptr;
    HorseSpawner* spawner = nullptr;
};

TEST_F(HorseBodyTest, LegWrapsGoOnEveryLegAndComeOffTogether) {
    HorseBody& horse = StableHorse(HorseData());
    ASSERT_EQ(horse.legJoint.size(), 4u);
    horse.ChangeLegAccessories(LegAccessory::LEGWRAP_SIMPLE_RED);
    // One enum value dresses four joints: LEGWRAP_SIMPLE_RED is 15, so each leg holds its own copy
    // of template 15 while a single number goes to storage.
    for (const auto& leg : horse.legJoint)
        EXPECT_EQ(Attached(leg.Get()), std::vector<std::string>{"LegAccessory_15(Clone)"});
    EXPECT_EQ(horse.equippedLegAccessories.size(), 4u);
    for (const auto& wrap : horse.equippedLegAccessories) EXPECT_TRUE(wrap);
    EXPECT_EQ(Stored("_LegAccessory"), 15);

    horse.ChangeLegAccessories(LegAccessory::NONE);
    for (const auto& leg : horse.legJoint) EXPECT_TRUE(Attached(leg.Get()).empty());
    // Entries still in the list must not refer to the removed wraps, so each one tests false.
    for (const auto& wrap : horse.equippedLegAccessories) EXPECT_FALSE(wrap);
    EXPECT_EQ(Stored("_LegAccessory"), 0);
}

TEST_F(HorseBodyTest, TheStableDisplayHorseStoresEachChangeAtOnceAndSendsNothing) {
    HorseBody& horse = StableHorse(HorseData());
    EXPECT_TRUE(horse.canStoreChanges);
    EXPECT_FALSE(horse.canUpdateChangesToNetwork);
    horse.ChangeHeadAccessory(HeadAccessory::Mask4);
    EXPECT_EQ(Stored("_HeadAccessory"), 4);
    horse.ChangeTailAndManeMaterial(TailAndManeMaterial::GALAXY);
    EXPECT_EQ(Stored("_TailAndManeMaterial"), 13);
    // Index 2 of the body's materials is the hair.
    EXPECT_EQ(MaterialName(horse, 2), "Hair_GALAXY");
    EXPECT_EQ(horse.wingRenderer, nullptr); // the default look has no wings: they were removed
    horse.ChangeTrailAccessory(TrailAccessory::PURPLE);
    EXPECT_EQ(Stored("_TrailAccessory"), 4);
    EXPECT_EQ(Attached(horse.trailJoint.Get()), std::vector<std::string>{"TrailAccessory_4(Clone)"});
    EXPECT_TRUE(Calls(horse).empty()); // no change went out as a remote call
}

TEST_F(HorseBodyTest, HairAlsoDressesTheWings) {
    HorseData winged;
    // Both a Pegasus breed and the wing flag are set, so that the spawned model keeps the wing
    // renderer this test needs.
    winged.horseBreed = HorseBreed::Horse_Pegasus_Foal;
    winged.SetHasWings(true);
    HorseBody& horse = StableHorse(winged);
    ASSERT_TRUE(horse.wingRenderer);
    horse.ChangeTailAndManeMaterial(TailAndManeMaterial::FIRE);
    ASSERT_EQ(horse.wingRenderer->materials().size(), 1u);
    EXPECT_EQ(horse.wingRenderer->materials()[0].name, "Hair_FIRE");
}

TEST_F(HorseBodyTest, AHornWithNoneDoesNothingAndAModelWithoutAHornPositionStoresNone) {
    HorseData look;
    look.horseBreed = HorseBreed::Horse_Friesian;
    HorseBody& horned = StableHorse(look);
    horned.AddHorn(HornMaterial::None);
    EXPECT_TRUE(Attached(horned.hornJoint.Get()).empty());
    horned.AddHorn(HornMaterial::White);
    EXPECT_EQ(Attached(horned.hornJoint.Get()), std::vector<std::string>{"Horn(Clone)"});
    EXPECT_EQ(horned.hornJoint->GetChild(0)->gameObject().GetComponent<engine::render::Renderer>()->materials()[0].name,
              "Horn_White");
    EXPECT_EQ(Stored("_HornMaterial"), 5);

    // Without this the second record would be refused and StableHorse would show the Friesian
    // again.
    HorseDataManager::Instance().RemoveHorseData(3);
    HorseData clydesdale;
    clydesdale.horseBreed = HorseBreed::Horse_Clydesdale;
    HorseBody& plain = StableHorse(clydesdale);
    ASSERT_FALSE(plain.hornJoint);
    plain.AddHorn(HornMaterial::Blue);
    // Blue is asked for but None is saved: with no horn joint there is nothing to show, and the
    // record must not claim a horn the model lacks.
    EXPECT_EQ(Stored("_HornMaterial"), 0);
    EXPECT_EQ(plain.GetHorseData()->hornMaterial, HornMaterial::None);
    plain.RemoveWings(); // a model without wings ignores it
    EXPECT_FALSE(plain.wingRenderer);
}

// A horse dressed while hidden (a stable not in view, a pooled model) shows its horn's material
// once it is shown.
TEST_F(HorseBodyTest, AHornAddedWhileTheHorseIsHiddenHasItsMaterialWhenShown) {
    HorseData look;
    look.horseBreed = HorseBreed::Horse_Friesian;
    // The stage is switched off before the spawn, so the horse and its horn have not been active
    // when the material is set; it has to last until the stage is switched on.
    stage->SetActive(false);
    HorseBody& horned = StableHorse(look);
    horned.AddHorn(HornMaterial::White);
    stage->SetActive(true);
    ASSERT_EQ(Attached(horned.hornJoint.Get()), std::vector<std::string>{"Horn(Clone)"});
    EXPECT_EQ(horned.hornJoint->GetChild(0)->gameObject().GetComponent<engine::render::Renderer>()->materials()[0].name,
              "Horn_White");
}

TEST_F(HorseBodyTest, TheGlowIsEmittedFromTheHorsesOwnSurface) {
    HorseBody& horse = StableHorse(HorseData());
    horse.ChangeParticleAccessory(ParticleAccessory::GREEN_CLOUD);
    ASSERT_TRUE(horse.equippedParticleAccessory);
    auto* glow = horse.equippedParticleAccessory->GetComponent<engine::render::ParticleSystem>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->emitFromMesh);
    // The emitter is tied to this horse's body renderer, so the glow takes the shape of the horse
    // it was put on.
    EXPECT_EQ(glow->meshRenderer.Get(), horse.bodyRenderer.Get());
    EXPECT_EQ(Stored("_ParticleAccessory"), 3);
}

TEST_F(HorseBodyTest, LowerEmissionChangesOnlyCoatsWithARimLight) {
    struct Case {
        BodyMaterial coat;
        bool hasRim;
    } cases[] = {{BodyMaterial::BAY, false}, {BodyMaterial::GALAXY_FIRE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.coat));
        HorseData look;
        look.horseBreed = HorseBreed::Horse_Pegasus_Mustang;
        look.bodyMaterial = c.coat;
        look.tailAndManeMaterial = TailAndManeMaterial::FANTASY;
        look.SetHasWings(true);
        HorseBody* horse =
            spawner->SpawnDisplayHorse(std::make_shared<HorseData>(look), stage->transform(), {}, Quaternion::identity);
        ASSERT_NE(horse, nullptr);
        // Taken by value, so that it keeps the numbers from before the call; a reference could
        // show the lowered ones.
        const auto before = horse->bodyRenderer->materials();
        horse->LowerEmission(0.1f);
        const auto& after = horse->bodyRenderer->materials();
        const auto& wing = horse->wingRenderer->materials()[0];
        // GALAXY_FIRE has a rim light, so materials 0 and 2 and the wings drop to 0.1. BAY has
        // none, and then the call leaves even the hair and wings alone: the coat decides for the
        // whole horse, and the wings stay at 1.0.
        if (c.hasRim) {
            EXPECT_FLOAT_EQ(after[0].GetFloat(HorseBody::kRimLightingIntensity), 0.1f);
            EXPECT_FLOAT_EQ(after[2].GetFloat(HorseBody::kRimLightingIntensity), 0.1f);
            EXPECT_FLOAT_EQ(wing.GetFloat(HorseBody::kRimLightingIntensity), 0.1f);
        } else {
            EXPECT_FLOAT_EQ(after[2].GetFloat(HorseBody::kRimLightingIntensity),
                            before[2].GetFloat(HorseBody::kRimLightingIntensity));
            EXPECT_FLOAT_EQ(wing.GetFloat(HorseBody::kRimLightingIntensity), 1.0f);
        }
    }
}

// The table lists what each kind leaves on. A story horse walks and acts but does not store; the
// stable display horse stores but stands still; a plain display horse does none of these. Network
// sending and position sync are off for the three of them, and their network view observes
// nothing, since these horses are local.
TEST_F(HorseBodyTest, EachLocalSpawnKindSwitchesItsComponentsAsItsUseNeeds) {
    enum class Kind { Story, StableDisplay, Display };
    struct Case {
        const char* name;
        Kind kind;
        bool stores;
        bool walks; // the navigation agent is on
        bool acts;  // movement, taps and sounds stay on
    } cases[] = {
        {"story horse", Kind::Story, false, true, true},
        {"stable display horse", Kind::StableDisplay, true, false, false},
        {"display horse", Kind::Display, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto look = std::make_shared<HorseData>(FullLook());
        const Vector3 at(2, 0, 3);
        const Quaternion turn = Quaternion::Euler(0, 90, 0);
        HorseBody* horse = c.kind == Kind::Story ? spawner->SpawnNPCHorse(look, stage->transform(), at, turn)
                           : c.kind == Kind::StableDisplay
                               ? spawner->SpawnStableDisplayHorse(look, stage->transform(), at, turn)
                               : spawner->SpawnDisplayHorse(look, stage->transform(), at, turn);
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->gameObject().name, "Horse_Pegasus_Mustang_MainView(Clone)");
        EXPECT_EQ(horse->transform().parent(), &stage->transform());
        EXPECT_EQ(horse->transform().localPosition(), Vector3(2, 0, 3));
        EXPECT_EQ(horse->canStoreChanges, c.stores);
        EXPECT_FALSE(horse->canUpdateChangesToNetwork);
        EXPECT_EQ(horse->GetComponent<engine::nav::NavMeshAgent>()->enabled(), c.walks);
        EXPECT_EQ(horse->GetComponent<FakeWorldBehaviour>()->enabled(), c.acts);
        EXPECT_FALSE(horse->GetComponent<engine::net::PositionSync>()->enabled());
        EXPECT_TRUE(horse->GetComponent<engine::net::NetworkView>()->observed.empty());
        EXPECT_EQ(Attached(horse->headJoint.Get()), std::vector<std::string>{"HeadAccessory_2(Clone)"});
    }
}

TEST_F(HorseBodyTest, ALocalHorseOfNoBreedShowsAClydesdaleAndLeavesItsLookAlone) {
    HorseData look;
    // Value 9 names no breed. The spawner falls back to the Clydesdale model but leaves 9 in the
    // record, so showing a horse does not rewrite its data.
    look.horseBreed = static_cast<HorseBreed>(9);
    auto record = std::make_shared<HorseData>(look);
    HorseBody* horse = spawner->SpawnDisplayHorse(record, stage->transform(), {}, Quaternion::identity);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->gameObject().name, "Horse_Clydesdale_MainView(Clone)");
    EXPECT_EQ(static_cast<int>(record->horseBreed), 9);
}

TEST_F(HorseBodyTest, ANetworkedHorseNeedsARoom) {
    // With no room joined, the spawner returns null and logs the reason, so callers that ask for a
    // networked horse must handle null.
    EXPECT_EQ(spawner->SpawnHorseBody(std::make_shared<HorseData>(), {}, Quaternion::identity, true), nullptr);
    EXPECT_TRUE(rt.Logs().Contains("outside a room"));
}

TEST_F(HorseBodyTest, OfflineTheOwnHorseAppliesItsCallsAtOnceAndStoresThem) {
    auto& client = rt.Single<engine::net::Client>();
    // Offline mode is set first and the room made next, both before the spawn, because a networked
    // horse is refused outside a room.
    ASSERT_TRUE(client.SetOfflineMode(true));
    ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
    ASSERT_TRUE(client.InRoom());
    HorseDataManager::Instance().AddNewHorseData(3, std::make_shared<HorseData>(FullLook()));
    HorseBody* horse =
        spawner->SpawnHorseBody(HorseDataManager::Instance().GetHorseData(3), {}, Quaternion::identity, true);
    ASSERT_NE(horse, nullptr);
    // Unlike the stable display horse, this one is dressed through recorded calls: 12 of them
    // after a spawn with the full look. Offline they run at once, so the next change is on the
    // joint and in storage as soon as it returns.
    EXPECT_EQ(Calls(*horse).size(), 12u);
    horse->ChangeHeadAccessory(HeadAccessory::Mask13);
    EXPECT_EQ(Attached(horse->headJoint.Get()), std::vector<std::string>{"HeadAccessory_13(Clone)"});
    EXPECT_EQ(Stored("_HeadAccessory"), 13);
}

TEST_F(HorseBodyTest, MaterialsPastTheEndOfTheirListsFallBackToTheFirstAndHornsToTheSecond) {
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetBodyMaterial(BodyMaterial::NIGHT)->name, "Coat_NIGHT");
    // Values past the end do not fail. Coat 30 and hair 20 go to the first entry, and so does coat
    // -1. Eye11 has index 10 and is the last eye, so 11 falls back to Eye1. Horn 7 goes to the
    // second entry, Blue.
    EXPECT_EQ(holder->GetBodyMaterial(static_cast<BodyMaterial>(30))->name, "Coat_BAY");
    EXPECT_EQ(holder->GetTailAndManeMaterial(static_cast<TailAndManeMaterial>(20))->name, "Hair_BLACK");
    EXPECT_EQ(holder->GetEyeMaterial(EyeMaterial::Eye11)->name, "Eye_Eye11");
    EXPECT_EQ(holder->GetEyeMaterial(static_cast<EyeMaterial>(11))->name, "Eye_Eye1");
    EXPECT_EQ(holder->GetHornMaterial(HornMaterial::Emissive)->name, "Horn_Emissive");
    EXPECT_EQ(holder->GetHornMaterial(static_cast<HornMaterial>(7))->name, "Horn_Blue");
    EXPECT_EQ(holder->GetBodyMaterial(static_cast<BodyMaterial>(-1))->name, "Coat_BAY");

    GameObject& empty = GameObject::Create("Empty holder");
    HorseMaterialHolder& latest = empty.AddComponent<HorseMaterialHolder>();
    // Instance() gives the holder added last, so the new one, though empty, replaces the scene's.
    EXPECT_EQ(HorseMaterialHolder::Instance(), &latest);
    // With an empty list there is no first entry to fall back to, so the result is null and
    // callers must expect that.
    EXPECT_EQ(latest.GetBodyMaterial(BodyMaterial::BAY), nullptr);
}

}
}
