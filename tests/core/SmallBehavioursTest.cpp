/*
 * Runs small scene components inside a private engine runtime and checks what they do to
 * transforms, cameras, materials and labels. Each test builds its scene through a callback, keeps
 * raw pointers to the components it needs, then steps the runtime in frames of 1/60 s and compares
 * the state with values worked out from the elapsed time. Because time moves only through those
 * steps, frame counts stand for exact moments. The pointers are good only while their scene stays
 * loaded.
 */
#include "core/effects/CameraCulling.h"
#include "core/effects/ChangeRenderQueue.h"
#include "core/effects/Circle_Around_Particle.h"
#include "core/labels/DotDotDot.h"
#include "core/effects/EffectsUtiliity.h"
#include "core/effects/FramerateTest.h"
#include "core/effects/GlowIntensityPulser.h"
#include "core/effects/NoFogCamera.h"
#include "core/effects/RotateObject.h"
#include "core/effects/Splasher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QuillmoorGames::Stallwend;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Behaviours : ::testing::Test {
    // The runtime is declared before the scope that refers to it, so it is built first and
    // destroyed last. The fixed seed makes random choices repeat from run to run.
    engine::Runtime rt{engine::RuntimeOptions{.seed = 3}};
    engine::Runtime::Scope scope{rt};

    void Scene(const std::string& name, std::function<void()> build) {
        // The loader holds its own copy of the callback, but whatever the callback captures by
        // reference still belongs to the test. Loading runs it before returning, which is why
        // tests can use the captured pointers on the next line.
        rt.GetSceneManager().Register(name, [build](engine::Scene&) { build(); });
        rt.GetSceneManager().LoadScene(name);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    static int Count(const char* name) {
        int n = 0;
        for (auto* o : engine::Object::FindObjectsOfType<engine::Transform>())
            if (o->gameObject().name == name) ++n;
        return n;
    }
};

TEST_F(Behaviours, AHorseStandingInWaterMakesNoSplash) {
    rt.GetTemplates().Register("Splash", [](engine::GameObject&) {});
    Splasher* splasher = nullptr;
    Scene("Race", [&] { splasher = &engine::GameObject::Create("Horse").AddComponent<Splasher>(); });
    splasher->EnterWater(engine::Bounds({0, 0, 0}, {10, 2, 10}));
    // Two seconds is more than three times the 0.6 s wait, so only the lack of movement can keep
    // the count at zero.
    Frames(120);
    EXPECT_EQ(Count("Splash(Clone)"), 0);
}

TEST_F(Behaviours, AMovingHorseSplashesFrontThenRearAtMostEverySixTenths) {
    rt.GetTemplates().Register("Splash", [](engine::GameObject&) {});
    Splasher* splasher = nullptr;
    Scene("Race", [&] { splasher = &engine::GameObject::Create("Horse").AddComponent<Splasher>(); });
    // The box is centred at y = -1 and is 2 high, so its top, the water's surface, lies at -1 + 1
    // = 0. It reaches 50 along z, far more than the horse covers before it leaves the water.
    splasher->EnterWater(engine::Bounds({0, -1, 0}, {100, 2, 100}));
    splasher->frontSplashOffset = 2.0f;
    splasher->rearSplashOffset = 1.0f;
    std::vector<engine::Vector3> made;
    auto moveAndCount = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The horse moves before each step, so every frame sees a new position; 0.1 a frame is
            // 6 units a second.
            splasher->transform().Translate({0, 0, 0.1f}, engine::Space::World);
            Frames(1);
        }
    };
    moveAndCount(37);  // past 0.6 s
    // Searches the scene afresh at each call, because splashes come and go between checks and
    // stored pointers would go stale.
    const auto splashes = [] {
        std::vector<engine::GameObject*> found;
        for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>())
            if (t->gameObject().name == "Splash(Clone)") found.push_back(&t->gameObject());
        return found;
    };
    ASSERT_EQ(splashes().size(), 1u) << "the front splash";
    const engine::Vector3 front = splashes()[0]->transform().position();
    EXPECT_FLOAT_EQ(front.y, 0.0f) << "on the water's surface";
    // Frame 43 is at about 0.717 s, 0.1 s after the front splash of frame 37.
    moveAndCount(6);
    ASSERT_EQ(splashes().size(), 2u) << "the rear splash 0.1 s later";
    // Both splashes are placed from where the horse stood at the front one: at z = 3.7 they land
    // at 3.7 + 2 = 5.7 and 3.7 - 1 = 2.7, which is 3 apart. Using the horse's later position, 4.3,
    // for the rear one would give only 2.4.
    EXPECT_NEAR(front.z - splashes()[1]->transform().position().z, 3.0f, 1e-4f);
    moveAndCount(20);
    EXPECT_EQ(splashes().size(), 2u) << "no more splashes within 0.6 s";
    // This reaches frame 83, or 1.38 s. The second pair is out by then, while the first front
    // splash, made at about 0.62 s, has not yet lived its full second, so all four are counted.
    moveAndCount(20);
    EXPECT_EQ(splashes().size(), 4u) << "the next front and rear splash";
    splasher->ExitWater();
    moveAndCount(120);
    EXPECT_EQ(splashes().size(), 0u) << "splashes go after 1 s and none come out of the water";
}

// More than 0.6 s must have passed: at 60 frames a second the first splash comes on the 37th
// frame, not on the 36th (exactly 0.6 s).
TEST_F(Behaviours, ASplashWaitsForTheFirstFramePastSixTenths) {
    rt.GetTemplates().Register("Splash", [](engine::GameObject&) {});
    Splasher* splasher = nullptr;
    Scene("Race", [&] { splasher = &engine::GameObject::Create("Horse").AddComponent<Splasher>(); });
    splasher->EnterWater(engine::Bounds({0, -1, 0}, {100, 2, 100}));
    const auto splashes = [] {
        int found = 0;
        for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>())
            found += t->gameObject().name == "Splash(Clone)" ? 1 : 0;
        return found;
    };
    for (int frame = 1; frame <= 37; ++frame) {
        splasher->transform().Translate({0, 0, 0.1f}, engine::Space::World);
        Frames(1);
        if (frame == 36) {
            EXPECT_EQ(splashes(), 0) << "0.6 s is not more than 0.6 s";
        }
    }
    EXPECT_EQ(splashes(), 1);
}

TEST_F(Behaviours, MarkersLieAlongTheGroundNormalOrAreTurnedOnlyByTheBase) {
    Scene("Main", [] {
        auto& floor = engine::GameObject::Create("Floor");
        floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& slope = engine::GameObject::Create("Slope");
        slope.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
        slope.transform().SetPosition({100, -0.5f, 0});
        slope.transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    });
    auto& flat = engine::GameObject::Create("Marker1").transform();
    flat.SetPosition({0, 2, 0});
    EffectsUtiliity::UpdateEffectRotation(flat);
    // A marker is laid on the ground by turning its forward axis, not its up axis, along the
    // normal.
    EXPECT_LT((flat.forward() - engine::Vector3::up).magnitude(), 1e-4f);

    auto& onSlope = engine::GameObject::Create("Marker2").transform();
    onSlope.SetPosition({100, 3, 0});
    const engine::Vector3 normal = EffectsUtiliity::GetTerrainNormal(onSlope.position());
    // A tilt of 30 degrees moves a unit normal by 2 sin 15°, about 0.52, so 0.1 clearly tells the
    // slope from level ground.
    EXPECT_GT((normal - engine::Vector3::up).magnitude(), 0.1f);
    EffectsUtiliity::UpdateEffectRotation(onSlope);
    EXPECT_LT((onSlope.forward() - normal).magnitude(), 1e-4f);

    auto& overNothing = engine::GameObject::Create("Marker3").transform();
    // No collider lies near x = 500, so the normal falls back to straight up.
    overNothing.SetPosition({500, 3, 0});
    EXPECT_EQ(EffectsUtiliity::GetTerrainNormal(overNothing.position()), engine::Vector3::up);
    // Starting from an odd rotation shows that the old one is replaced and not added to.
    overNothing.SetRotation(engine::Quaternion::Euler(10, 20, 30));
    EffectsUtiliity::UpdateEffectRotation(overNothing);
    EXPECT_LT((overNothing.forward() - engine::Vector3::up).magnitude(), 1e-4f);
}

TEST_F(Behaviours, CullingDistanceDependsOnTheScene) {
    for (const char* scene : {"MainScene", "RacingScene"}) {
        engine::render::Camera* camera = nullptr;
        Scene(scene, [&] {
            auto& o = engine::GameObject::Create("Camera");
            camera = &o.AddComponent<engine::render::Camera>();
            // A value set beforehand proves that the component overwrites the other layers with 0
            // and does not just fill in layer 0.
            camera->layerCullDistances[5] = 7;
            o.AddComponent<CameraCulling>();
        });
        EXPECT_FLOAT_EQ(camera->layerCullDistances[0], std::string(scene) == "MainScene" ? 25.0f : 50.0f);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[5], 0.0f);
    }
}

TEST_F(Behaviours, ACircleWithoutItsCentreDoesNothingAndOneWithItKeepsItsRadius) {
    Circle_Around_Particle* circle = nullptr;
    engine::GameObject* centre = nullptr;
    Scene("Main", [&] {
        centre = &engine::GameObject::Create("Centre");
        auto& spark = engine::GameObject::Create("Spark");
        spark.transform().SetPosition({2, 0, 0});
        circle = &spark.AddComponent<Circle_Around_Particle>();
    });
    // With sphereObject unset the component must leave the spark in place for the whole half
    // second.
    Frames(30);
    EXPECT_EQ(circle->transform().position(), engine::Vector3(2, 0, 0));
    circle->sphereObject = engine::Ref<engine::GameObject>(centre);
    Frames(30);
    const engine::Vector3 at = circle->transform().position();
    // The centre sits at the origin, so the distance from it equals the length of the position,
    // and the starting radius of 2 must hold.
    EXPECT_NEAR(at.magnitude(), 2.0f, 1e-4f);
    EXPECT_GT((at - engine::Vector3(2, 0, 0)).magnitude(), 0.5f) << "it has moved on its circle";
    circle->up_down_motion = true;
    Frames(1);
    // With the vertical motion on, the height follows the cosine of game time shifted by 1.0.
    // After 61 frames t is about 1.017, giving cos(2.017), or about -0.43.
    EXPECT_NEAR(circle->transform().position().y, std::cos(1.0 + rt.GetTime().time()), 1e-4);
}

TEST_F(Behaviours, FramerateTestAsksForSixtyFramesASecondWhenItsObjectIsMade) {
    EXPECT_EQ(rt.TargetFrameRate(), 0) << "no target until something asks";
    Scene("Boot", [] { engine::GameObject::Create("Init").AddComponent<FramerateTest>(); });
    EXPECT_EQ(rt.TargetFrameRate(), 60) << "set while the scene loads, before any frame";
    // Loading another scene removes the object that made the request, while the target itself is
    // kept by the runtime.
    Scene("Next", [] {});
    Frames(2);
    EXPECT_EQ(rt.TargetFrameRate(), 60) << "the request outlives its object";
}

TEST_F(Behaviours, GlowRotationFogQueueAndDots) {
    engine::render::MeshRenderer* glowing = nullptr;
    engine::render::Camera* plain = nullptr;
    engine::render::Camera* noFog = nullptr;
    RotateObject* spinner = nullptr;
    engine::ui::UILabel* dots = nullptr;
    engine::render::RenderSettings::Current().fog = true;
    Scene("Main", [&] {
        auto& glow = engine::GameObject::Create("Glow");
        glowing = &glow.AddComponent<engine::render::MeshRenderer>();
        glowing->SetMaterial(engine::render::Material("glow", {{"_GlowStrength", 0.0f}}));
        glow.AddComponent<GlowIntensityPulser>();
        // The child carries two materials, so the later loop shows that the queue change reaches
        // child renderers and every material slot, not just the first one on the object itself.
        auto& child = engine::GameObject::Create("Child", &glow.transform());
        child.AddComponent<engine::render::MeshRenderer>().SetMaterials({engine::render::Material("a"), engine::render::Material("b")});
        glow.AddComponent<ChangeRenderQueue>();
        plain = &engine::GameObject::Create("Plain").AddComponent<engine::render::Camera>();
        auto& fogless = engine::GameObject::Create("NoFog");
        noFog = &fogless.AddComponent<engine::render::Camera>();
        fogless.AddComponent<NoFogCamera>();
        spinner = &engine::GameObject::Create("Spinner").AddComponent<RotateObject>();
        auto& label = engine::GameObject::Create("Dots");
        dots = &label.AddComponent<engine::ui::UILabel>();
        dots->SetText("Wait...");
        label.AddComponent<DotDotDot>();
    });
    // The label is emptied during the load, before any frame, so the full text never shows first.
    EXPECT_EQ(dots->text(), "");
    Frames(1);  // t = 1/60
    // The strength swings between 0 and 100 three times a second. At t = 1/60 the angle is 0.314,
    // its sine 0.309 and the result about 65.45.
    EXPECT_NEAR(glowing->material()->GetFloat("_GlowStrength"), 50.0 + 50.0 * std::sin(2.0 * 3.14159265358979 * 3.0 / 60.0), 1e-3);
    for (auto* renderer : glowing->GetComponentsInChildren<engine::render::Renderer>())
        for (const auto& material : renderer->materials()) EXPECT_EQ(material.renderQueue, 3002);
    EXPECT_FALSE(noFog->Render().fog);
    EXPECT_TRUE(plain->Render().fog);
    // Fog is turned off for one camera's render only; the shared setting must be back to true
    // afterwards or other cameras would lose their fog.
    EXPECT_TRUE(engine::render::RenderSettings::Current().fog);
    Frames(59);  // t = 1
    // One second of turning adds one degree about the y axis.
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 1.0f, 1e-3f);
    // Three of the seven characters are out after 1 s and six after 2 s; the dots are typed like
    // any other letter.
    EXPECT_EQ(dots->text(), "Wai");
    Frames(60);  // t = 2
    EXPECT_EQ(dots->text(), "Wait..");
    Frames(20);
    EXPECT_EQ(dots->text(), "Wait...");
    Frames(41);  // just past 3 s: typed again from the start
    EXPECT_EQ(dots->text(), "");
}

}
