/*
 * Runs the magnet power-up against one horse and one pickup in a small engine world stepped by
 * hand at 60 frames a second. The fixture builds the scene, and each test then applies the
 * power-up and watches its effects: the attractor under the horse, the pickup's distance, the
 * looping sound and the finish event. Fuel ties the tests together, since it decides whether
 * applying works and when the pull ends. One test burns it to the end, and the other starts
 * without it and refills.
 */
#include "racing/powerups/CollectableMagnet.h"
#include "racing/powerups/MagnetPowerup.h"

#include "core/pickups/Collectable.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;
using RacingScripts::CollectableMagnet;
using RacingScripts::MagnetPowerup;

constexpr double kFrame = 1.0 / 60.0;

// A horse with a magnet power-up of 2 s, the attractor's template and a pickup 4 away.
struct MagnetWorld {
    Runtime rt{engine::RuntimeOptions{.seed = 9}};
    // Declared after rt, so it is built on a finished runtime and destroyed before it; swapping
    // the two members would break both.
    Runtime::Scope scope{rt};
    GameObject* horse = nullptr;
    MagnetPowerup* magnet = nullptr;
    RacingScripts::Collectable* pickup = nullptr;
    engine::audio::AudioSource* source = nullptr;
    int finished = 0;

    MagnetWorld() {
        rt.GetTemplates().Register(CollectableMagnet::TEMPLATE, [](GameObject& root) {
            auto& sphere = root.AddComponent<engine::SphereCollider>();
            sphere.isTrigger = true;
            // Deliberately not the 5 expected later: the test can then tell that the running
            // script, not the template, sets the working radius.
            sphere.radius = 1;
            root.AddComponent<CollectableMagnet>();
        });
        GameObject& keep = GameObject::Create("ScriptsDDOL");
        keep.AddComponent<engine::audio::AudioSource>();
        keep.AddComponent<engine::audio::AudioSource>();
        keep.AddComponent<QuillmoorGames::Stallwend::SoundManager>();
        horse = &GameObject::Create("Horse");
        horse->AddComponent<engine::Rigidbody>();
        source = &GameObject::Create("MagnetSource", &horse->transform()).AddComponent<engine::audio::AudioSource>();
        magnet = &horse->AddComponent<MagnetPowerup>();
        magnet->SetDuration(2);
        magnet->collectibleAttractorT = &horse->transform();
        magnet->collectibleMagnetPrefab = CollectableMagnet::TEMPLATE;
        magnet->PowerupAudioSource = source;
        magnet->PowerupInUseSound = engine::audio::AudioClip::Create("magnetLoop", 1);
        // The handler captures this world's address to count in finished, so a MagnetWorld has to
        // stay where it was constructed.
        magnet->PowerupFinished.Subscribe(*horse, [this] { ++finished; });
        GameObject& shoe = GameObject::Create("Horseshoe");
        // With the horse at the origin and the attractor 1 above it, the pickup is exactly 4 from
        // the attractor: within the working radius of 5.
        shoe.transform().SetPosition({0, 1, 4});
        shoe.AddComponent<engine::SphereCollider>().isTrigger = true;
        pickup = &shoe.AddComponent<RacingScripts::Collectable>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    // Measures from the attractor's fixed place at (0, 1, 0), not from the horse's own position,
    // so the horse must not move during a test.
    float Distance() const { return Vector3::Distance(pickup->transform().position(), {0, 1, 0}); }
};

// Applied, the magnet makes its attractor under the horse (radius 5 once it runs) and at each
// physics step draws a pickup inside it 3 x the step time of the way; its loop plays while it
// burns. When the fuel is gone it ceases: no pull, the loop stopped, PowerupFinished once.
TEST(Magnet, DrawsPickupsEachStepWhileItsFuelLastsThenStops) {
    MagnetWorld w;
    w.Frames(1);
    EXPECT_TRUE(w.magnet->ApplyRaceHorsePowerUp());
    engine::Transform* attractor = w.horse->transform().Find(MagnetPowerup::ATTRACTOR_NAME);
    ASSERT_NE(attractor, nullptr);
    EXPECT_EQ(attractor->localPosition(), Vector3(0, 1, 0));
    auto* pull = attractor->GetComponent<CollectableMagnet>();
    EXPECT_TRUE(pull->active);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_TRUE(w.source->loop);
    w.Frames(2);  // the attractor starts (radius 5) and the pickup enters it
    EXPECT_FLOAT_EQ(attractor->GetComponent<engine::SphereCollider>()->radius, 5);
    const float before = w.Distance();
    w.Frames(10);
    // Each step leaves 1 - 3/60 = 0.95 of the distance, so ten steps leave about 0.599 of it: a
    // pickup 4 away would end near 2.39.
    EXPECT_NEAR(w.Distance(), before * std::pow(1 - 3.0f / 60, 10), 0.01f);

    // With the 12 frames already run this makes 132 since the start, or 2.2 s, which is past the 2
    // s of fuel.
    w.Frames(120);
    EXPECT_FALSE(w.magnet->active);
    EXPECT_FALSE(w.magnet->hasFuel);
    EXPECT_FALSE(pull->active);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.finished, 1);
    // Puts the pickup back well inside the radius of 5, so that only the ceased pull can explain
    // its staying at 3.
    w.pickup->transform().SetPosition({0, 1, 3});
    w.Frames(10);
    EXPECT_NEAR(w.Distance(), 3, 1e-4f) << "a ceased magnet pulls nothing";
}

// Without fuel nothing starts; refreshed, the same attractor serves again.
TEST(Magnet, WithoutFuelNothingStartsAndARefillReusesTheAttractor) {
    MagnetWorld w;
    w.magnet->hasFuel = false;
    EXPECT_FALSE(w.magnet->ApplyRaceHorsePowerUp());
    EXPECT_FALSE(w.magnet->active);
    // The attractor is made by a successful start, so a refused one leaves no child behind.
    EXPECT_EQ(w.horse->transform().Find(MagnetPowerup::ATTRACTOR_NAME), nullptr);
    w.magnet->RefreshFuel();
    EXPECT_FLOAT_EQ(w.magnet->duration, 2);
    EXPECT_TRUE(w.magnet->ApplyRaceHorsePowerUp());
    // Ceasing by hand leaves the fuel in place, so the next start succeeds without another refill.
    w.magnet->CeaseRaceHorsePowerUp();
    EXPECT_TRUE(w.magnet->ApplyRaceHorsePowerUp());
    int attractors = 0;
    // Counts the children by name because a lookup with Find would hand back a single match and
    // hide a duplicate.
    for (int i = 0; i < w.horse->transform().childCount(); ++i)
        if (w.horse->transform().GetChild(i)->gameObject().name == MagnetPowerup::ATTRACTOR_NAME) ++attractors;
    EXPECT_EQ(attractors, 1);
    // No frame has run in this test, so two starts and a stop have burnt nothing.
    EXPECT_FLOAT_EQ(w.magnet->GetRemainingFuelPercentage(), 1);
}

}
