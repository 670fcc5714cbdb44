#include "core/pickups/Collectable.h"
#include "tests/support/NetHarness.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;
using QuillmoorGames::Stallwend::SoundManager;
using RacingScripts::Collectable;

constexpr double kFrame = 1.0 / 60.0;

// A pickup at the origin with its effect template and sound, and a sound manager to play it.
struct PickupWorld {
    Runtime& rt;
    Collectable* pickup = nullptr;
    int hits = 0;

    explicit PickupWorld(Runtime& runtime) : rt(runtime) {
        Runtime::Scope scope(rt);
        rt.GetTemplates().Register("Sparkle", [](GameObject&) {});
        GameObject& keep = GameObject::Create("ScriptsDDOL");
        keep.AddComponent<engine::audio::AudioSource>();
        keep.AddComponent<engine::audio::AudioSource>();
        keep.AddComponent<SoundManager>();
        GameObject& shoe = GameObject::Create("Horseshoe");
        shoe.AddComponent<engine::SphereCollider>().isTrigger = true;
        pickup = &shoe.AddComponent<Collectable>();
        pickup->collectParticlePrefab = "Sparkle";
        pickup->collectSound = engine::audio::AudioClip::Create("collect", 0.4f);
        pickup->onCollectableHit.Subscribe(shoe, [this](Collectable&) { ++hits; });
    }

    // A horse's collider far away, tagged as a player's or not, with a view owned here or not.
    GameObject& Horse(const char* tag, bool sceneView) {
        Runtime::Scope scope(rt);
        GameObject& horse = GameObject::Create("Horse");
        horse.transform().SetPosition({20, 0, 0});
        horse.tag = tag;
        auto& view = horse.AddComponent<engine::net::NetworkView>();
        if (sceneView) view.SetViewID(7);
        horse.AddComponent<engine::SphereCollider>().radius = 0.5f;
        horse.AddComponent<engine::Rigidbody>();
        return horse;
    }
    void Touch(GameObject& horse) {
        Runtime::Scope scope(rt);
        horse.transform().SetPosition(Vector3::zero);
        rt.Step(kFrame);
        horse.transform().SetPosition({20, 0, 0});
        rt.Step(kFrame);
    }
    int Sounds() {
        Runtime::Scope scope(rt);
        return engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "collect");
    }
};

// The local player's horse takes a pickup once: one raise, then no subscribers, the effect
// for 1.5 s and the sound; a second contact pays nothing and plays nothing.
TEST(Collectable, TheLocalPlayersHorseTakesItOnce) {
    Runtime rt;
    PickupWorld world(rt);
    Runtime::Scope scope(rt);
    GameObject& horse = world.Horse(Collectable::PLAYER_TAG, false);
    world.Touch(horse);
    EXPECT_EQ(world.hits, 1);
    EXPECT_TRUE(world.pickup->WasCollected());
    EXPECT_EQ(world.pickup->onCollectableHit.SubscriberCount(), 0u);
    EXPECT_TRUE(world.pickup->canPopOut);
    EXPECT_FALSE(world.pickup->canPopIn);
    EXPECT_EQ(world.Sounds(), 1);
    EXPECT_NE(GameObject::Find("Sparkle(Clone)"), nullptr);
    for (int i = 0; i < 90; ++i) rt.Step(kFrame);
    EXPECT_EQ(GameObject::Find("Sparkle(Clone)"), nullptr) << "the effect goes 1.5 s later";

    int late = 0;
    world.pickup->onCollectableHit.Subscribe([&late](Collectable&) { ++late; }).Reset();
    world.Touch(horse);
    EXPECT_EQ(world.hits, 1);
    EXPECT_EQ(world.Sounds(), 1);
    EXPECT_EQ(late, 0);
}

// Anything but a collider tagged "Player" leaves the pickup where it is.
TEST(Collectable, AnUntaggedColliderTakesNothing) {
    Runtime rt;
    PickupWorld world(rt);
    Runtime::Scope scope(rt);
    world.Touch(world.Horse("Untagged", false));
    EXPECT_EQ(world.hits, 0);
    EXPECT_FALSE(world.pickup->WasCollected());
}

// Another player's horse (its view owned by the room's master) running through the pickup on
// this client credits nothing here.
TEST(Collectable, ARemoteHorseTakesNothingOnThisClient) {
    engine::testing::NetHarness h(2);
    ASSERT_TRUE(h.Seat("RACE 000001 Track", {0, 1}));
    PickupWorld world(h.RuntimeAt(1));
    GameObject& copy = world.Horse(Collectable::PLAYER_TAG, true);
    {
        Runtime::Scope scope(h.RuntimeAt(1));
        ASSERT_FALSE(copy.GetComponent<engine::net::NetworkView>()->isMine());
    }
    world.Touch(copy);
    EXPECT_EQ(world.hits, 0);
    EXPECT_EQ(world.Sounds(), 0);
}

// The pool's reuse pops the pickup in again, ready to be taken once more; the magnet's pull
// moves it the given fraction of the way.
TEST(Collectable, ReuseMakesItTakeableAgainAndTheMagnetDrawsIt) {
    Runtime rt;
    PickupWorld world(rt);
    Runtime::Scope scope(rt);
    GameObject& horse = world.Horse(Collectable::PLAYER_TAG, false);
    world.Touch(horse);
    world.pickup->transform().SetLocalPosition({1, 2, 3});
    world.pickup->OnObjectReuse();
    EXPECT_FALSE(world.pickup->WasCollected());
    EXPECT_TRUE(world.pickup->canPopIn);
    EXPECT_TRUE(world.pickup->canRotate);
    EXPECT_FALSE(world.pickup->canPopOut);
    EXPECT_EQ(world.pickup->startPosition, Vector3(1, 2, 3));
    int again = 0;
    world.pickup->onCollectableHit.Subscribe(world.pickup->gameObject(), [&again](Collectable&) { ++again; });
    world.pickup->transform().SetPosition(Vector3::zero);
    world.Touch(horse);
    EXPECT_EQ(again, 1);

    GameObject& magnet = GameObject::Create("Magnet");
    magnet.transform().SetPosition({10, 0, 0});
    world.pickup->DrawToTarget(magnet.transform(), 0.25f);
    EXPECT_EQ(world.pickup->transform().position(), Vector3(2.5f, 0, 0));
}

}
