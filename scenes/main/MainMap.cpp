#include "scenes/main/MainSceneFeatures.h"

#include "scenes/GameScenes.h"
#include "scenes/main/MainMapContent.h"

#include "mainscene/follow/UIOverlay.h"
#include "mainscene/riding/AdHorseSpawner.h"
#include "mainscene/riding/JumpObstacleInteractable.h"
#include "mainscene/sounds/HorseMovementSounds.h"
#include "mainscene/world/PlayerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend::MainScene;
using engine::GameObject;
using engine::Vector3;

namespace {

// The meadow of the navigation graph: x and z from -60 to 60 at height 0, a fence line across
// z -40..-30 with three jump links over it, and a pond at x and z 0..20.
constexpr float kMapMin = -60;
constexpr float kMapSize = 120;
constexpr Vector3 kJumps[] = {{-25, 0, -35}, {5, 0, -35}, {35, 0, -35}};
// Each approach point stands on the meadow beyond the link's end on its side.
constexpr float kApproach = 7;
// The first two near the meadow's middle, beside the pond; the tutorial uses only those.
constexpr Vector3 kSpawnPoints[] = {{-6, 0, 10}, {-6, 0, 16}, {25, 0, 25}, {-30, 0, 30}, {30, 0, -15}, {-40, 0, -10}};
constexpr Vector3 kRoutes[][3] = {
    {{-15, 0, 5}, {-20, 0, 18}, {-8, 0, 24}},
    {{6, 0, -6}, {18, 0, -12}, {26, 0, 2}},
};

void AddTerrain() {
    GameObject& ground = GameObject::Create("Terrain");
    ground.SetLayer(engine::LayerMask::NameToLayer(kTerrainLayer));
    ground.transform().SetPosition({kMapMin, 0, kMapMin});
    // Flat, as the graph is.
    auto data = std::make_shared<engine::TerrainData>(13, Vector3(kMapSize, 10, kMapSize));
    ground.AddComponent<engine::Terrain>().terrainData = data;
    ground.AddComponent<engine::TerrainCollider>().terrainData = data;
}

void AddPond() {
    GameObject& pond = GameObject::Create("Pond");
    pond.tag = HorseMovementSounds::WATER_TAG;
    pond.transform().SetPosition({10, 0.05f, 10});
    // A little wider than the "FlyOver" cells, so the shore is shallow water.
    pond.AddComponent<engine::render::MeshRenderer>().localBounds = engine::Bounds(Vector3::zero, {22, 0.1f, 22});
}

void AddJumpObstacles() {
    int n = 0;
    for (const Vector3& at : kJumps) {
        GameObject& fence = GameObject::Create("JumpObstacle_" + std::to_string(++n));
        fence.transform().SetPosition(at);
        const engine::Bounds box(Vector3(0, 0.6f, 0), Vector3(3, 1.2f, 0.6f));
        fence.AddComponent<engine::render::MeshRenderer>().localBounds = box;
        auto& collider = fence.AddComponent<engine::BoxCollider>();
        collider.center = box.center;
        collider.size = box.size();
        fence.AddComponent<JumpObstacleInteractable>();
        fence.AddComponent<UIOverlay>().uiOverlayPrefab = kJumpIconTemplate;
        GameObject::Create("ApproachNorth", &fence.transform()).transform().SetLocalPosition({0, 0, kApproach});
        GameObject::Create("ApproachSouth", &fence.transform()).transform().SetLocalPosition({0, 0, -kApproach});
    }
}

GameObject& AddSpawnPoints() {
    GameObject& points = GameObject::Create("SpawnPoints");
    int n = 0;
    for (const Vector3& at : kSpawnPoints)
        GameObject::Create("SpawnPoint_" + std::to_string(++n), &points.transform()).transform().SetPosition(at);
    return points;
}

void AddPatrols() {
    GameObject& patrols = GameObject::Create("PatrolHorses");
    patrols.AddComponent<AdHorseSpawner>();
    int n = 0;
    for (const auto& route : kRoutes) {
        GameObject& holder = GameObject::Create("Route_" + std::to_string(++n), &patrols.transform());
        int w = 0;
        for (const Vector3& at : route)
            GameObject::Create("Waypoint_" + std::to_string(++w), &holder.transform()).transform().SetPosition(at);
    }
}

}

void AddMainMap(const MainSceneParts& parts) {
    engine::nav::NavMesh::SetData(engine::nav::NavMeshData::Load((ContentDir() / "nav" / kMainSceneGraph).string()));
    AddTerrain();
    AddPond();
    AddJumpObstacles();
    AddPatrols();
    parts.scaffold.scripts.AddComponent<PlayerSpawner>().spawnPositionsParent = AddSpawnPoints().transform();
}

}
