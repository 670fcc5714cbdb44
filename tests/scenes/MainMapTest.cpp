/*
 * Loads the main scene once per test and checks that its separately built parts agree: camera and
 * ridden horse, fences and navigation links, pond and "FlyOver" cells, model templates and
 * movement parts. SetUp brings the game to a playable state in an offline room, and the tests then
 * look objects up by type, tag or path. The navigation graph serves as the reference for the map,
 * so the geometry checks sample it instead of repeating coordinates. Some tests let game time pass
 * first, because following and patrolling show only after a while.
 */
#include "tests/support/TestGame.h"

#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/follow/FollowController.h"
#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/follow/FollowTextDisplayer.h"
#include "mainscene/follow/HorseFreeLookCam.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/follow/UIOverlay.h"
#include "mainscene/follow/UIOverlayDisplayer.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/AdHorseController.h"
#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/riding/JumpObstacleInteractable.h"
#include "mainscene/riding/StationaryHorseBehaviour.h"
#include "mainscene/sounds/HorseMovementSounds.h"
#include "mainscene/world/HorseMovementPegasus.h"
#include "mainscene/world/PlayerSpawner.h"
#include "mainscene/world/TakeOffBehaviour.h"
#include "scenes/GameScenes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/device/TouchCameraController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/Client.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/prefs/PlainStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using engine::GameObject;
using engine::Vector3;

// The main scene of a returning player with a horse in slot 0, in an offline room.
class MainMap : public ::testing::Test {
protected:
    // The order counts: content, mode, horse and room are all in place before LoadScene, since the
    // scene's objects read them as they start. The two frames at the end give the scene time to
    // spawn the horse, which tests look up straight away.
    void SetUp() override {
        ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime()));
        game.runtime().GetPrefs().SetString("Mode", "Game");
        HorseDataManager::Instance().AddNewHorseData(0, std::make_shared<HorseData>());
        auto& client = game.runtime().Single<engine::net::Client>();
        ASSERT_TRUE(client.SetOfflineMode(true));
        ASSERT_TRUE(client.CreateRoom("MAIN 000001 Offline"));
        ASSERT_TRUE(game.LoadScene("MainScene"));
        game.RunFrames(2);
    }
    // Dereferences the loaded graph without a check, so it may be called only once a scene with a
    // graph is loaded, as SetUp ensures.
    static const engine::nav::NavMeshData& Graph() { return *engine::nav::NavMesh::Data(); }
    static int Walkable() { return engine::nav::NavMesh::GetAreaMask("Walkable"); }
    // The point lies on a "FlyOver" cell of the graph.
    static bool OnPond(Vector3 at) {
        const engine::nav::NavMeshData& graph = Graph();
        Vector3 onMesh;
        // The nearest polygon may lie some way off, so a found index alone doesn't mean the point
        // is on the pond. A point 2 units outside the edge still gets a polygon, but onMesh is
        // then 2 units away and the distance test rejects it. A negative index means no polygon
        // was found.
        const int nearest = graph.NearestPolygon(at, engine::nav::NavMesh::GetAreaMask("FlyOver"), &onMesh);
        return nearest >= 0 && Vector3::Distance(onMesh, at) < 1e-3f;
    }

    test::TestGame game;
};

// The scene's camera is the map camera: the one object tagged "MainCamera", with the touch
// camera over the meadow and the navigator, following the spawned horse.
TEST_F(MainMap, TheSceneCameraIsTheMapCameraFollowingTheRiddenHorse) {
    const auto cameras = GameObject::FindGameObjectsWithTag(engine::render::Camera::kMainCameraTag);
    // A fatal check, because front() on an empty list is undefined. Exactly one is expected here,
    // as the free-look rig with its own tagged camera is not made until a test instantiates it.
    ASSERT_EQ(cameras.size(), 1u);
    auto* touch = cameras.front()->GetComponent<engine::device::TouchCameraController>();
    auto* navigator = cameras.front()->GetComponent<MainViewNavigator>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(touch->boundaryMin == engine::Vector2(-60, -60));
    EXPECT_TRUE(touch->boundaryMax == engine::Vector2(60, 60));
    auto* spawner = game.Find<PlayerSpawner>();
    ASSERT_NE(spawner->PlayerHorse(), nullptr);
    // The navigator and the riding panel must hold the very same movement component as the spawned
    // horse. An equal but separate one would leave the buttons steering another horse.
    EXPECT_EQ(navigator->PlayerHorse(), spawner->PlayerHorse()->GetComponent<HorseMovement>());
    EXPECT_EQ(game.Find<HorseAnimatorUI>()->horseMover.Get(), navigator->PlayerHorse());
    EXPECT_EQ(game.Label("UI Root/RidingPanel/MoveSpeed"), "Gallop");
    EXPECT_EQ(game.Label("UI Root/RidingPanel/LieDown/LieDownLabel"), "Lie down");
    // Gives the camera time to catch up with the horse before the view is measured.
    game.RunFor(3);
    // The point is given in fractions of the screen, so 0.5, 0.5 is its centre whatever the
    // resolution. Its world position must lie within 0.2 units of the horse.
    const Vector3 seen = navigator->GetWorldPosAtScreenPoint({0.5f, 0.5f, 0});
    EXPECT_LT(Vector3::Distance(seen, spawner->PlayerHorse()->transform().position()), 0.2f) << "the horse is in the middle";
}

// A terrain on the layer "terrain" under the graph; a fence obstacle at each link with an
// approach point on each side whose path runs over the link; the pond tagged "Water" over
// every "FlyOver" cell; spawn points on the meadow and none in the pond, the first two near
// the middle of the meadow.
TEST_F(MainMap, TheMapsContentMatchesItsGraph) {
    GameObject* ground = GameObject::Find("Terrain");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(engine::LayerMask::LayerToName(ground->layer()), "terrain");
    const auto* terrain = ground->GetComponent<engine::Terrain>();
    // The position is the terrain's low corner, not its middle: from -60 with a size of 120 it
    // reaches 60 on x and z, the same square the touch camera is bounded to.
    EXPECT_TRUE(terrain->GetPosition() == Vector3(-60, 0, -60));
    EXPECT_TRUE(terrain->terrainData->size() == Vector3(120, 10, 120));

    const auto fences = engine::Object::FindObjectsOfType<JumpObstacleInteractable>();
    // Equal counts together with the search below rule out a fence that stands at no link, as long
    // as no two links share a middle.
    ASSERT_EQ(fences.size(), Graph().Links().size());
    for (const auto& link : Graph().Links()) {
        SCOPED_TRACE(::testing::Message() << link.start);
        const Vector3 middle = (link.start + link.end) * 0.5f;
        const JumpObstacleInteractable* fence = nullptr;
        // Fences are matched to links by place, since nothing else ties them together. For a link
        // from (0, 0, 2) to (0, 0, 4) the fence must stand within 0.01 of (0, 0, 3).
        for (auto* f : fences)
            if (Vector3::Distance(f->transform().position(), middle) < 0.01f) fence = f;
        ASSERT_NE(fence, nullptr);
        // Must be fatal: the two approach points are read by child index just below.
        ASSERT_EQ(fence->transform().childCount(), 2);
        EXPECT_NE(fence->GetComponent<UIOverlay>(), nullptr);
        EXPECT_NE(fence->GetComponent<engine::BoxCollider>(), nullptr);
        const Vector3 a = fence->transform().GetChild(0)->position();
        const Vector3 b = fence->transform().GetChild(1)->position();
        engine::nav::NavMeshHit hit;
        // With a radius of 0.01 the approach point itself has to be on walkable ground; a larger
        // radius would accept a point inside the fence or off the mesh.
        EXPECT_TRUE(Graph().SamplePosition(a, hit, 0.01f, Walkable()));
        EXPECT_TRUE(Graph().SamplePosition(b, hit, 0.01f, Walkable()));
        engine::nav::NavMeshPath path;
        // The "Jump" area has to be in the mask, or the path could not use a link at all.
        ASSERT_TRUE(Graph().CalculatePath(a, b, Walkable() | engine::nav::NavMesh::GetAreaMask("Jump"), path));
        EXPECT_EQ(path.status, engine::nav::NavMeshPathStatus::PathComplete);
        // A complete path is not enough, as a walk around the fence would be complete too. At
        // least one corner must carry a link index of 0 or more, which marks a stretch that runs
        // over a link.
        EXPECT_NE(std::find_if(path.linkFromCorner.begin(), path.linkFromCorner.end(), [](int l) { return l >= 0; }),
                  path.linkFromCorner.end())
            << "the way to the far side is the jump";
    }

    const auto water = GameObject::FindGameObjectsWithTag(HorseMovementSounds::WATER_TAG);
    ASSERT_EQ(water.size(), 1u);
    const engine::Bounds pond = water.front()->GetComponent<engine::render::Renderer>()->bounds();
    int pondPoints = 0;
    // Samples the middle of each 1 by 1 cell, from -59.5 to 59.5 on both axes, which makes 120 by
    // 120 points over the whole terrain.
    for (float x = -59.5f; x < 60; x += 1)
        for (float z = -59.5f; z < 60; z += 1) {
            if (!OnPond({x, 0, z})) continue;
            ++pondPoints;
            // Checks one direction only: the water must cover the pond cells, but may reach past
            // them under the banks. Height is left out, since the samples are all at y 0.
            EXPECT_TRUE(pond.min().x <= x && x <= pond.max().x && pond.min().z <= z && z <= pond.max().z) << x << ", " << z;
        }
    // Without this the loop above would pass with no "FlyOver" cell on the map.
    EXPECT_GT(pondPoints, 0);

    const engine::Transform& points = GameObject::Find("SpawnPoints")->transform();
    ASSERT_GE(points.childCount(), 2);
    for (int i = 0; i < points.childCount(); ++i) {
        const Vector3 at = points.GetChild(i)->position();
        SCOPED_TRACE(::testing::Message() << at);
        // Tested apart from the walkable sample below, so that a point in the water is reported as
        // such.
        EXPECT_FALSE(OnPond(at));
        engine::nav::NavMeshHit hit;
        EXPECT_TRUE(Graph().SamplePosition(at, hit, 0.01f, Walkable()));
        // Only the first two points are held to this, so their order under "SpawnPoints" matters.
        // A point at (5, 0, 20) is about 7.1 units from (0, 0, 15) and passes; one at (0, 0, 0) is
        // 15 away and fails.
        if (i < 2) {
            EXPECT_LT(Vector3::Distance(at, {0, 0, 15}), 12.0f) << "the tutorial's points are near the middle";
        }
    }
}

// Two computer-driven horses with looks of their own patrol their routes.
TEST_F(MainMap, TwoComputerHorsesPatrol) {
    std::vector<AdHorseController*> patrols = engine::Object::FindObjectsOfType<AdHorseController>();
    ASSERT_EQ(patrols.size(), 2u);
    std::vector<Vector3> starts;
    for (auto* patrol : patrols) {
        EXPECT_TRUE(patrol->GetComponent<HorseMovement>()->isNPC);
        // A route needs two points, as a single one would leave the horse nowhere to go once it
        // arrived.
        EXPECT_GE(patrol->waypoints.size(), 2u);
        ASSERT_NE(patrol->GetComponent<HorseBody>()->GetHorseData(), nullptr);
        // Starts are stored in the order of patrols, because the loop after the run pairs them by
        // index.
        starts.push_back(patrol->transform().position());
    }
    // Long enough for a horse to leave its start. A route short enough to bring it back within 1
    // unit after these 8 seconds would fail the test though the horse walks.
    game.RunFor(8);
    for (std::size_t i = 0; i < patrols.size(); ++i)
        EXPECT_GT(Vector3::Distance(patrols[i]->transform().position(), starts[i]), 1.0f) << patrols[i]->name();
}

// The follow view's parts on "Scripts" and the templates the main scene uses.
TEST_F(MainMap, TheFollowViewsPartsAndTemplatesAreInPlace) {
    GameObject* scripts = GameObject::FindWithTag("Scripts");
    for (bool found : {scripts->GetComponent<FollowTextDisplayer>() != nullptr,
                       scripts->GetComponent<FollowTargetGenerator>() != nullptr,
                       scripts->GetComponent<UIOverlayDisplayer>() != nullptr,
                       scripts->GetComponent<FollowController>() != nullptr,
                       scripts->GetComponent<PlayerSpawner>() != nullptr})
        EXPECT_TRUE(found);
    auto& templates = game.runtime().GetTemplates();
    for (const char* name : {"MoveToMarker", "Splash", "SplashBig", "JumpIcon", "FollowLabel"}) EXPECT_TRUE(templates.Has(name)) << name;
    // The rig is not in the scene from the start; it is made here from its template, which adds a
    // second object tagged as main camera.
    GameObject* rig = engine::Object::Instantiate(HorseFreeLookCam::TEMPLATE);
    ASSERT_NE(rig, nullptr);
    auto* freeLook = rig->GetComponent<HorseFreeLookCam>();
    ASSERT_NE(freeLook, nullptr);
    // The camera sits two levels down, as the first child of the rig's first child, so a change to
    // the rig's nesting breaks this lookup.
    engine::Transform* eye = rig->transform().GetChild(0)->GetChild(0);
    EXPECT_EQ(eye->gameObject().tag, engine::render::Camera::kMainCameraTag);
    EXPECT_EQ(freeLook->cam(), eye->gameObject().GetComponent<engine::render::Camera>());
    EXPECT_EQ(engine::render::Camera::main()->gameObject().name, "Main Camera") << "the map camera comes first";
    // The tag lookup must hit the map camera and not the rig's eye, which has the same tag.
    // Switching it off leaves the rig's camera as the one main() can return.
    GameObject::FindWithTag(engine::render::Camera::kMainCameraTag)->SetActive(false);
    EXPECT_EQ(engine::render::Camera::main(), freeLook->cam()) << "with the map camera off the rig's camera is the main one";
}

// Every main-view model walks, does tricks, takes taps and sounds; a winged breed's movement
// can fly; the agent walks and jumps but keeps off the pond; race models get none of it, and
// a display horse has it all switched off.
TEST_F(MainMap, MainViewModelsCarryTheWorldsParts) {
    // Walks the breeds by number, so it relies on their values running from 0 without gaps up to
    // Horse_Pegasus_Foal. A breed added after that one is not tested until the bound is moved.
    for (int b = 0; b <= static_cast<int>(HorseBreed::Horse_Pegasus_Foal); ++b) {
        const auto breed = static_cast<HorseBreed>(b);
        SCOPED_TRACE(std::string(MemberName(breed)));
        GameObject* model = engine::Object::Instantiate(HorseSpawner::TemplateName(breed, true));
        ASSERT_NE(model, nullptr);
        auto* movement = model->GetComponent<HorseMovement>();
        ASSERT_NE(movement, nullptr);
        // The Clydesdale is the one breed expected without wings. A new wingless breed has to be
        // added here, or the cast below is expected to succeed for it.
        const bool winged = breed != HorseBreed::Horse_Clydesdale;
        EXPECT_EQ(dynamic_cast<HorseMovementPegasus*>(movement) != nullptr, winged);
        EXPECT_NE(model->GetComponent<HorseStationaryAnimator>(), nullptr);
        EXPECT_NE(model->GetComponent<HorseInteractable>(), nullptr);
        auto* sounds = model->GetComponent<HorseMovementSounds>();
        ASSERT_NE(sounds, nullptr);
        EXPECT_TRUE(sounds->walking && sounds->trotting && sounds->gallop && sounds->inWaterWalk && sounds->inWaterFast &&
                    sounds->jump);
        // The sounds hold their splash effects as template names, so a misspelt name would show
        // only when a horse reaches the water; looking both up here finds it earlier.
        EXPECT_TRUE(game.runtime().GetTemplates().Has(sounds->splashEffect));
        EXPECT_TRUE(game.runtime().GetTemplates().Has(sounds->splashEffectBig));
        EXPECT_NE(model->GetComponent<engine::audio::AudioSource>(), nullptr);
        EXPECT_NE(model->GetComponent<engine::BoxCollider>(), nullptr);
        const int mask = model->GetComponent<engine::nav::NavMeshAgent>()->areaMask;
        // Compares the whole mask, not single bits, so an added "FlyOver" area fails as surely as
        // a missing "Jump".
        EXPECT_EQ(mask, Walkable() | engine::nav::NavMesh::GetAreaMask("Jump"));
        auto* animator = model->GetComponent<engine::anim::Animator>();
        EXPECT_EQ(animator->GetBehaviours<StationaryHorseBehaviour>().size(), 4u) << "rear, kick, bow, stand up";
        EXPECT_EQ(animator->GetBehaviours<TakeOffBehaviour>().size(), winged ? 1u : 0u);

        // The flag picks the template variant: true gives the main-view model, false the race
        // model of the same breed.
        GameObject* race = engine::Object::Instantiate(HorseSpawner::TemplateName(breed, false));
        EXPECT_EQ(race->GetComponent<HorseMovement>(), nullptr);
        EXPECT_EQ(race->GetComponent<HorseMovementSounds>(), nullptr);
    }
    GameObject& panel = GameObject::Create("Panel");
    HorseBody* display = game.Find<HorseSpawner>()->SpawnDisplayHorse(std::make_shared<HorseData>(), panel.transform(),
                                                                       Vector3::zero, engine::Quaternion::identity);
    ASSERT_NE(display, nullptr);
    // The display horse keeps its components and has them disabled, so they must be found before
    // enabled() is asked.
    EXPECT_FALSE(display->GetComponent<HorseMovement>()->enabled());
    EXPECT_FALSE(display->GetComponent<HorseInteractable>()->enabled());
    EXPECT_FALSE(display->GetComponent<HorseMovementSounds>()->enabled());
}

}
