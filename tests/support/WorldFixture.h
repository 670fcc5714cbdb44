#pragma once

#include "tests/support/HubFixture.h"

#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseData.h"
#include "mainscene/world/HorseMovement.h"
#include "mainscene/world/HorseMovementPegasus.h"
#include "scenes/HorseTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneFeatures.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"

#include <functional>
#include <memory>
#include <optional>

namespace worldtest {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using QuillmoorGames::Stallwend::HorseBreed;
using QuillmoorGames::Stallwend::MainScene::HorseMovement;
using QuillmoorGames::Stallwend::MainScene::HorseMovementPegasus;
using QuillmoorGames::Stallwend::MainScene::MovementSpeed;

// Two meadows (x -20..20) split by a fence band at z 0..2 that one jump link crosses at x 0,
// and a strip at x 16..20 over the band that only flying horses ("FlyOver") cross.
inline constexpr const char* kField = R"({
  "areas": [{"name": "Walkable"}, {"name": "Not Walkable"}, {"name": "Jump", "cost": 2}, {"name": "FlyOver"}],
  "vertices": [[-20,0,-20],[20,0,-20],[20,0,0],[-20,0,0], [-20,0,2],[20,0,2],[20,0,20],[-20,0,20],
               [16,0,0],[16,0,2]],
  "polygons": [{"vertices": [0,1,2,8,3]}, {"vertices": [4,9,5,6,7]}, {"vertices": [8,2,5,9], "area": "FlyOver"}],
  "links": [{"start": [0,0,-1], "end": [0,0,3], "area": "Jump"}]
})";

// A play scene (the hub's scaffold and a kept sound manager) with the horse holders and the
// spawner on "Scripts", a navigation graph with flat ground under it on the layer "terrain",
// and the main camera looking down at the origin.
// `world` adds what a test needs to the scene as it is built; horses are made once it runs.
class WorldScene : public hubtest::HubScene {
protected:
    GameObject* camera = nullptr;
    GameObject* scripts = nullptr;
    std::function<void()> world;

    void LoadWorld(const char* graph = kField) {
        onHub = [this, graph](GameObject&) {
            engine::nav::NavMesh::SetData(engine::nav::NavMeshData::FromJson(graph, "field"));
            camera = &stallwend::scenes::MakeMainCamera();
            const Quaternion look = Quaternion::Euler(50, 0, 0);
            camera->transform().SetPositionAndRotation(look * Vector3::back * 22, look);
            camera->GetComponent<engine::render::Camera>()->farClipPlane = 120;
            GameObject& ground = GameObject::Create("Ground");
            ground.SetLayer(engine::LayerMask::NameToLayer("terrain"));
            ground.transform().SetPosition({-20, 0, -20});
            auto flat = std::make_shared<engine::TerrainData>(5, Vector3(40, 10, 40));
            ground.AddComponent<engine::Terrain>().terrainData = flat;
            ground.AddComponent<engine::TerrainCollider>().terrainData = flat;
            scripts = GameObject::FindWithTag(stallwend::scenes::kScriptsTag);
            stallwend::scenes::AddHorseSceneComponents(*scripts);
            if (world) world();
        };
        Load();
        auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance();
        sound->backButton = engine::audio::AudioClip::Create("backButton", 0.3f);
        sound->forwardButton = engine::audio::AudioClip::Create("forwardButton", 0.3f);
    }

    // Builds one of the main scene's features on this scene; for `world`.
    template <class Feature>
    void AddFeature(Feature add) {
        add(stallwend::scenes::MainSceneParts{*scaffold, *camera});
    }

    // A computer-driven horse (its position sync off) of that breed, started, at the gait;
    // beforeStart changes the model before its components start.
    HorseMovement& Horse(Vector3 at, HorseBreed breed = HorseBreed::Horse_Clydesdale,
                         Quaternion rotation = Quaternion::identity, MovementSpeed gait = MovementSpeed::Gallop,
                         const std::function<void(GameObject&)>& beforeStart = {}) {
        auto look = std::make_shared<QuillmoorGames::Stallwend::HorseData>();
        look->horseBreed = breed;
        GameObject* horses = GameObject::Find("Horses");
        if (!horses) horses = &GameObject::Create("Horses");
        auto* body = game.Find<QuillmoorGames::Stallwend::HorseSpawner>()->SpawnNPCHorse(look, horses->transform(), at,
                                                                                          rotation);
        EXPECT_NE(body, nullptr);
        auto& movement = *body->GetComponent<HorseMovement>();
        if (beforeStart) beforeStart(body->gameObject());
        game.RunFrames(1);
        movement.SetTopSpeed(gait);
        return movement;
    }
    HorseMovementPegasus& WingedHorse(Vector3 at, Quaternion rotation = Quaternion::identity) {
        auto& pegasus = dynamic_cast<HorseMovementPegasus&>(Horse(at, HorseBreed::Horse_Friesian, rotation));
        pegasus.SetIsPegasus(true);
        return pegasus;
    }

    // Frames until done() holds, at most maxSeconds; answers done().
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) game.RunFrames(1);
        return done();
    }

    // A finger on the screen as the player puts it there: down, then up a frame later.
    void TapScreen(Vector2 at) {
        auto& input = engine::input::Input::Current();
        input.InjectTouchDown(0, at);
        input.InjectTouchUp(0);
        game.RunFrames(2);
    }
    // Where the main camera sees a world point.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 screen = engine::render::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

}
