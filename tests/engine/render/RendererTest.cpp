/*
 * Checks renderers and particle systems by setting them up on new game objects and reading back
 * their state. The renderer tests need no frames, since bounds and materials answer at once. Most
 * particle tests step the Runtime in frames of a sixtieth of a second and turn frame counts into
 * seconds to know how many particles should be alive. A new particle system is already playing, so
 * tests that need an exact start stop it first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/FloatWaits.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::render {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(Renderer, WorldBoundsFollowTheObject) {
    Runtime rt;
    Runtime::Scope scope(rt);
    GameObject& water = GameObject::Create("Water");
    water.transform().SetPosition({10, 2, 0});
    water.transform().SetLocalScale({4, 1, 2});
    auto& r = water.AddComponent<MeshRenderer>();
    r.localBounds = Bounds(Vector3::zero, {1, 0.2f, 1});
    const Bounds b = r.bounds();
    EXPECT_EQ(b.center, Vector3(10, 2, 0));
    // Size times scale on each axis: 1 × 4, 0.2 × 1 and 1 × 2.
    EXPECT_EQ(b.size(), Vector3(4, 0.2f, 2));
    water.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // A quarter turn about the y axis swaps the x and z sizes, so 4 by 2 becomes 2 by 4.
    EXPECT_EQ(r.bounds().size(), Vector3(2, 0.2f, 4));
}

TEST(Renderer, MaterialsKeepTheirSlotsAndDeclaredProperties) {
    Runtime rt;
    Runtime::Scope scope(rt);
    auto& body = GameObject::Create("Body").AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(body.material(), nullptr);
    body.SetMaterials({Material("Coat_Bay", {{"_RimLightingIntensity", 0.f}}), Material("Eye_Blue"), Material("Hair_Black")});
    ASSERT_EQ(body.materials().size(), 3u);
    EXPECT_EQ(body.materials()[1].name, "Eye_Blue");
    // Points at the material in slot 0 itself, so a value set through it shows up in materials()
    // below.
    Material* coat = body.material();
    ASSERT_NE(coat, nullptr);
    EXPECT_TRUE(coat->HasFloat("_RimLightingIntensity"));
    coat->SetFloat("_RimLightingIntensity", 2.5f);
    EXPECT_FLOAT_EQ(body.materials()[0].GetFloat("_RimLightingIntensity"), 2.5f);
    coat->SetFloat("_GlowStrength", 9); // not declared by the coat's shader
    EXPECT_FALSE(coat->HasFloat("_GlowStrength"));
    // Setting an undeclared property stores nothing, and reading it gives 0.
    EXPECT_FLOAT_EQ(coat->GetFloat("_GlowStrength"), 0);
    // Works on a copy of the slots; the renderer changes only when the whole list is set again.
    std::vector<Material> slots = body.materials();
    slots[2] = Material("Hair_White");
    body.SetMaterials(slots);
    EXPECT_EQ(body.materials()[2].name, "Hair_White");
}

TEST(ParticleSystem, PlaysEmitsAndRunsOut) {
    Runtime rt;
    Runtime::Scope scope(rt);
    GameObject& effect = GameObject::Create("Splash");
    auto& ps = effect.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying()); // plays on awake
    // The system has been playing since it was added, so it is stopped and emptied before the new
    // settings. The counts below then start from zero.
    ps.Stop();
    ps.Clear();
    ps.loop = false;
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    ps.emissionRate = 60;
    ps.Play();
    for (int i = 0; i < 30; ++i) rt.Step(kFrame);
    EXPECT_TRUE(ps.isEmitting());
    // 30 frames are 0.5 s, which at 60 a second makes about 30 particles. One either way is
    // allowed because the first is just reaching its lifetime of 0.5 s.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    for (int i = 0; i < 40; ++i) rt.Step(kFrame);
    // 70 frames are about 1.17 s, past the duration of 1 s, but particles born near its end live
    // until about 1.5 s.
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()); // the last particles are still alive
    for (int i = 0; i < 40; ++i) rt.Step(kFrame);
    // 110 frames are about 1.83 s, so the last particle is gone and the system stops by itself.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    // Emitting by hand works on a stopped system too.
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
}

// The emission switch stops new particles without stopping the system: the cycle runs on,
// live particles age out, and switching it back on emits again at the rate.
TEST(ParticleSystem, EmissionSwitchStopsNewParticlesWhileTheSystemPlays) {
    Runtime rt;
    Runtime::Scope scope(rt);
    auto& ps = GameObject::Create("Shield").AddComponent<ParticleSystem>();
    ps.startLifetime = 0.5f;
    ps.emissionRate = 60;
    EXPECT_TRUE(ps.emissionEnabled());
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    ps.SetEmissionEnabled(false);
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    EXPECT_TRUE(ps.isPlaying());
    // The oldest particle is now about 20 frames old, or 0.33 s of its 0.5 s.
    EXPECT_NEAR(ps.particleCount(), 10, 1) << "no new particles, none old enough to go yet";
    for (int i = 0; i < 30; ++i) rt.Step(kFrame);
    // Even the youngest particle is at least 30 frames past the switch, so all have aged out.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying()) << "a looping cycle still plays with its emission off";
    ps.SetEmissionEnabled(true);
    for (int i = 0; i < 6; ++i) rt.Step(kFrame);
    // Six frames give about six particles: the 40 frames with emission off are not made up for in
    // a burst.
    EXPECT_NEAR(ps.particleCount(), 6, 1);
}

// A cycle and a particle's life of float seconds end on the frame their exact value falls in.
TEST(ParticleSystem, CyclesAndLifetimesEndOnTheFrameTheirFloatSecondsFallIn) {
    for (const test::FloatWait& wait : test::kFloatWaits) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(wait.name) + " at time scale " + std::to_string(scale));
            Runtime rt;
            Runtime::Scope scope(rt);
            rt.GetTime().SetTimeScale(scale);
            auto& cycle = GameObject::Create("Cycle").AddComponent<ParticleSystem>();
            cycle.loop = false;
            cycle.duration = wait.seconds;
            // With no particles, isEmitting follows the cycle's length alone.
            cycle.emissionRate = 0;
            // Restarts the cycle that began when the component was added, so that it runs from
            // zero with the new duration.
            cycle.Stop();
            cycle.Play();
            auto& life = GameObject::Create("Life").AddComponent<ParticleSystem>();
            // Stopped so that the one particle emitted below is the only one. Its lifetime is set
            // before Emit, because it is born with the value of that moment.
            life.Stop();
            life.startLifetime = wait.seconds;
            life.Emit(1);
            int cycleEnded = -1, lifeEnded = -1;
            // The five extra frames let a late end show up as a wrong frame number rather than as
            // -1.
            for (int frame = 1; frame <= wait.framesAtScale1 + 5; ++frame) {
                rt.Step(kFrame);
                if (!cycle.isEmitting() && cycleEnded < 0) cycleEnded = frame;
                if (life.particleCount() == 0 && lifeEnded < 0) lifeEnded = frame;
            }
            // The count at double speed has its own column, since halving the frames need not give
            // a whole number.
            const int expected = scale == 1.0 ? wait.framesAtScale1 : wait.framesAtScale2;
            EXPECT_EQ(cycleEnded, expected);
            EXPECT_EQ(lifeEnded, expected);
        }
    }
}

TEST(ParticleSystem, StopAndPlayReachChildSystems) {
    Runtime rt;
    Runtime::Scope scope(rt);
    GameObject& trail = GameObject::Create("Trail");
    auto& parent = trail.AddComponent<ParticleSystem>();
    // Passing the parent's transform makes Sparks a child, which is how the parent's Stop reaches
    // it.
    auto& child = GameObject::Create("Sparks", &trail.transform()).AddComponent<ParticleSystem>();
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    child.emitFromMesh = true;
    child.Play(false);
    // Starting the child does not start its parent.
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    parent.Stop(true, true);
    EXPECT_EQ(child.particleCount(), 0);
}

}
}
