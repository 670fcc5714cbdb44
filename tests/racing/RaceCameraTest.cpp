#include "racing/hud/CameraFollowPoint.h"
#include "racing/hud/RaceCamera.h"
#include "racing/hud/WaterSplashTrigger.h"
#include "racing/hud/ZoneParticleSpawner.h"

#include "core/effects/Splasher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/TweenScale.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// A race camera with two lanes' offsets and a horse whose follow point sits 1 above it.
struct CameraWorld {
    Runtime rt{engine::RuntimeOptions{.seed = 3}};
    Runtime::Scope scope{rt};
    RaceCamera* camera = nullptr;
    GameObject* horse = nullptr;

    CameraWorld() {
        GameObject& cam = GameObject::Create("RaceCamera");
        camera = &cam.AddComponent<RaceCamera>();
        camera->raceViewCameraPos = {{0, 3, -6}, {2, 4, -7}};
        camera->targetLaneXoffset = {0, 0.5f};
        camera->targetLaneYOffset = {1, 1};
        camera->targetLaneZOffset = {4, 4};
        camera->victoryViewCameraPos = {0, 2, 6};
        camera->startPosition = {0, 5, -20};
        horse = &GameObject::Create("Horse");
        GameObject& point = GameObject::Create("FollowPoint", &horse->transform());
        point.transform().SetLocalPosition({0, 1, 0});
        horse->AddComponent<CameraFollowPoint>().followPoint = &point.transform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    Vector3 CameraAt() const { return camera->transform().position(); }
};

// The camera settles at the lane's offset from the followed point, keeps its height when the
// horse jumps, and turns to look ahead of the horse.
TEST(RaceCamera, FollowsFromTheLaneOffsetAndKeepsItsHeightInAJump) {
    CameraWorld w;
    w.camera->transform().SetPosition({0, 3, -6});
    w.camera->SetTarget(w.horse->transform(), 1);
    w.camera->GoToRaceView();
    EXPECT_TRUE(w.camera->InRaceView());
    w.Frames(240);
    EXPECT_LT(Vector3::Distance(w.CameraAt(), {2, 4, -7}), 0.01f) << w.CameraAt();
    w.horse->transform().SetPosition({0, 2, 0});  // mid-jump
    w.Frames(30);
    EXPECT_NEAR(w.CameraAt().y, 4, 1e-3f) << "the offset's height, not the horse's";
    const Vector3 lookAt = Vector3(0, 1, 4) - Vector3(0.5f, 0, 0);
    const Vector3 facing = w.camera->transform().forward();
    EXPECT_GT(Vector3::Dot(facing, (lookAt - w.CameraAt()).normalized()), 0.999f);

    // A follow point more than 20 ahead along the course: the camera cuts, not sweeps.
    w.horse->transform().SetPosition({0, 0, 100});
    w.Frames(1);
    EXPECT_NEAR(w.CameraAt().z, 93, 1e-3f);
    w.horse->transform().SetPosition({0, 0, 110});
    w.Frames(1);
    EXPECT_LT(w.CameraAt().z, 100) << "10 ahead is swept, not cut";
}

// The podium ease runs 2 s on the smootherstep curve and lands on the transform; following
// stops, and after the results the camera goes back to its start and follows again.
TEST(RaceCamera, EasesToThePodiumInTwoSecondsThenReturnsToItsStart) {
    CameraWorld w;
    w.camera->SetTarget(w.horse->transform(), 0);
    w.camera->GoToRaceView();
    w.Frames(10);
    const Vector3 from = w.CameraAt();
    GameObject& podium = GameObject::Create("Podium");
    podium.transform().SetPosition({10, 6, 40});
    podium.transform().SetRotation(Quaternion::Euler(10, 180, 0));
    w.camera->SetCameraToTransform(podium.transform());
    EXPECT_FALSE(w.camera->canFollowTarget);
    w.Frames(59);  // one second, counting the first step made at the start
    EXPECT_LT(Vector3::Distance(w.CameraAt(), Vector3::Slerp(from, podium.transform().position(), 0.5f)), 0.05f);
    w.Frames(60);
    EXPECT_EQ(w.CameraAt(), podium.transform().position());
    EXPECT_GT(Quaternion::Dot(w.camera->transform().rotation(), podium.transform().rotation()), 0.9999f);
    w.horse->transform().SetPosition({0, 0, 30});
    w.Frames(30);
    EXPECT_EQ(w.CameraAt(), podium.transform().position()) << "no following while at the podium";

    w.camera->TeleportToStart();
    EXPECT_EQ(w.CameraAt(), Vector3(0, 5, -20));
    w.camera->SetTarget(w.horse->transform(), 0);
    w.camera->GoToRaceView();
    w.Frames(1);
    EXPECT_NEAR(w.CameraAt().z, 24, 0.5f) << "the start is far behind the horse: a cut, not a sweep";
}

// The victory view follows the leader's height from the victory offset and moves that lane's
// look-at point behind the horse for good.
TEST(RaceCamera, VictoryViewFollowsTheLeadersHeightFromItsOffset) {
    CameraWorld w;
    w.camera->SetTarget(w.horse->transform(), 0);
    w.camera->GoToVictoryView();
    EXPECT_FALSE(w.camera->InRaceView());
    EXPECT_EQ(w.camera->followPlayerY, 1);
    EXPECT_FLOAT_EQ(w.camera->targetLaneZOffset[0], -1);
    w.horse->transform().SetPosition({0, 2, 0});
    w.Frames(240);
    EXPECT_LT(Vector3::Distance(w.CameraAt(), {0, 5, 6}), 0.01f) << w.CameraAt();
    w.camera->GoToRaceView();
    EXPECT_EQ(w.camera->followPlayerY, 0);
    EXPECT_FLOAT_EQ(w.camera->targetLaneZOffset[0], -1) << "a lasting change of that lane";
}

// A lane from outside the table follows with no offset rather than reading past it.
TEST(RaceCamera, ALaneOutsideTheTableFollowsWithNoOffset) {
    CameraWorld w;
    w.camera->SetTarget(w.horse->transform(), 7);
    w.camera->GoToRaceView();
    w.Frames(240);
    EXPECT_LT(Vector3::Distance(w.CameraAt(), {0, 0, 0}), 0.01f);
}

// The water box has the volume's width and depth, a height of 100, and its top face at the
// volume's centre; a horse with a splash effect is in the water between entering and leaving.
TEST(WaterSplashTrigger, TheWaterBoxTopsAtTheVolumesCentreAndSplashesWhileInside) {
    Runtime rt;
    Runtime::Scope scope(rt);
    GameObject& water = GameObject::Create("Water");
    water.transform().SetPosition({0, 1, 50});
    auto& box = water.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 2, 6};
    auto& trigger = water.AddComponent<RacingScripts::WaterSplashTrigger>();
    GameObject& horse = GameObject::Create("Horse");
    horse.transform().SetPosition({0, 0, 0});
    horse.AddComponent<engine::SphereCollider>().radius = 0.5f;
    horse.AddComponent<engine::Rigidbody>();
    auto& splasher = horse.AddComponent<QuillmoorGames::Stallwend::Splasher>();
    rt.Step(kFrame);
    EXPECT_EQ(trigger.bounds.center, Vector3(0, -49, 50));
    EXPECT_EQ(trigger.bounds.size(), Vector3(10, 100, 6));
    EXPECT_FLOAT_EQ(trigger.bounds.max().y, 1);
    EXPECT_FALSE(splasher.inWater);
    horse.transform().SetPosition({0, 0.5f, 50});
    rt.Step(kFrame);
    EXPECT_TRUE(splasher.inWater);
    EXPECT_EQ(splasher.currentWaterBounds.center, trigger.bounds.center);
    horse.transform().SetPosition({0, 0.5f, 80});
    rt.Step(kFrame);
    EXPECT_FALSE(splasher.inWater);
}

// The banner's burst comes only while particles are allowed and its scale tween plays forward.
TEST(ZoneParticleSpawner, BurstsOnlyWhileAllowedAndTheBannerGrows) {
    Runtime rt;
    Runtime::Scope scope(rt);
    rt.GetTemplates().Register("ZoneBurst", [](GameObject&) {});
    GameObject& banner = GameObject::Create("HorseLevel");
    auto& tween = banner.AddComponent<engine::ui::TweenScale>();
    tween.SetEnabled(false);
    auto& spawner = banner.AddComponent<RacingScripts::ZoneParticleSpawner>();
    spawner.particleEffect = "ZoneBurst";
    spawner.zoneParticleSpawnTransform = &GameObject::Create("BurstAt").transform();
    rt.Step(kFrame);
    const auto bursts = [] {
        int n = 0;
        for (auto* o : engine::Object::FindObjectsOfType<engine::Transform>())
            if (o->gameObject().name == "ZoneBurst(Clone)") ++n;
        return n;
    };
    spawner.SpawnParticle();
    EXPECT_EQ(bursts(), 0) << "the tween is not playing";
    tween.Play(true);
    spawner.SpawnParticle();
    EXPECT_EQ(bursts(), 1);
    spawner.canSpawnParticle = false;
    spawner.SpawnParticle();
    EXPECT_EQ(bursts(), 1);
    spawner.canSpawnParticle = true;
    tween.Play(false);
    spawner.SpawnParticle();
    EXPECT_EQ(bursts(), 1) << "shrinking: no burst";
}

}
