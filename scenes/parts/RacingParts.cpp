/*
 * Assembles the blocks a race course is made of, along with the crash and clear effects, the jump
 * marker and the hub's race qualifier. Start and obstacle blocks place their contents by the
 * shared lane table kLaneX, which keeps spawn points and obstacles in line with one another.
 * Obstacle blocks are built lane by lane from an ObstacleKind, with an extra trigger and roller
 * component for kinds that roll. RegisterRacingParts walks the tables of terrain and obstacle
 * names and binds each name to its builder, so a new entry in a table needs no code here.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/racing/RaceContent.h"
#include "scenes/racing/RaceEffectsTemplates.h"

#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "racing/course/HorseCollisionDetector.h"
#include "racing/course/Obstacle.h"
#include "racing/course/ObstacleSuperblock.h"
#include "racing/course/RollerObstacle.h"
#include "racing/judge/ObstacleJumpIndicator.h"
#include "racing/manager/FinishLine.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/manager/SpawnPoint.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/states/RaceQualifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <memory>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace RacingScripts;
using namespace race;

void Ground(GameObject& root, const char* look, float width) {
    auto& ground = GameObject::Create("Ground", &root.transform()).AddComponent<engine::render::MeshRenderer>();
    // The slab is 0.1 thick and centred at -0.05, which puts its top at height 0, where lanes and
    // obstacles stand. Centred at 10 with a length of 20, it runs from the block's origin to z =
    // 20.
    ground.localBounds = engine::Bounds(Vector3(0, -0.05f, 10), Vector3(width, 0.1f, 20));
    ground.SetMaterial(engine::render::Material(look));
}

void StartBlock(GameObject& root) {
    auto& block = root.AddComponent<StartSuperblock>();
    GameObject& holder = GameObject::Create("SpawnPoints", &root.transform());
    block.spawnPointHolder = engine::Ref<engine::Transform>(&holder.transform());
    // One spawn point is made per entry of kLaneX, all at kStartZ. Names count from 1 while the
    // table counts from 0, so lane 0 becomes "SpawnPoint_1".
    for (int lane = 0; lane < static_cast<int>(kLaneX.size()); ++lane) {
        GameObject& point = GameObject::Create("SpawnPoint_" + std::to_string(lane + 1), &holder.transform());
        point.transform().SetLocalPosition({kLaneX[static_cast<std::size_t>(lane)], 0, kStartZ});
        point.AddComponent<SpawnPoint>();
    }
    Ground(root, "Start", 12);
}

void FinishBlock(GameObject& root) {
    auto& finish = root.AddComponent<RaceFinishSuperblock>();
    // The order matters, because podiumPositions is filled in it: index 0 is the middle and
    // highest spot at 1.0, then 0.6 at x = -2 and 0.3 at x = 2.
    const Vector3 podium[] = {{0, 1.0f, 12}, {-2, 0.6f, 12}, {2, 0.3f, 12}};
    for (int i = 0; i < 3; ++i) {
        GameObject& spot = GameObject::Create("Podium_" + std::to_string(i + 1), &root.transform());
        spot.transform().SetLocalPosition(podium[i]);
        finish.podiumPositions.emplace_back(&spot.transform());
    }
    GameObject& camera = GameObject::Create("PodiumCamera", &root.transform());
    camera.transform().SetLocalPosition({0, 3, 4});
    finish.podiumCameraT = engine::Ref<engine::Transform>(&camera.transform());
    GameObject& line = GameObject::Create("FinishLine", &root.transform());
    auto& trigger = line.AddComponent<engine::BoxCollider>();
    // As a trigger, the line reports horses without stopping them. Its width of 12 equals that of
    // the ground below, so it spans the whole block.
    trigger.isTrigger = true;
    trigger.size = {12, 3, 1};
    line.AddComponent<FinishLine>();
    Ground(root, "Finish", 12);
}

void AddObstacle(GameObject& lane, const ObstacleKind& kind) {
    GameObject& object = GameObject::Create(kind.name, &lane.transform());
    object.transform().SetLocalPosition({0, 0, kObstacleZ});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // Raising the centre by half the height stands the box on the ground: a top of 2 gives a
    // centre at 1 and a box from 0 to 2. The mesh bounds reuse these values, so what is drawn and
    // what is hit stay the same size.
    box.center = {0, kind.top / 2.0f, 0};
    box.size = {1.5f, kind.top, kind.depth};
    auto& mesh = object.AddComponent<engine::render::MeshRenderer>();
    mesh.localBounds = engine::Bounds(box.center, box.size);
    mesh.SetMaterial(engine::render::Material(kind.name));
    auto& obstacle = object.AddComponent<Obstacle>();
    obstacle.crashEffectPrefab = kCrashEffect;
    // Fixed obstacles are complete at this point and get neither a start trigger nor a
    // RollerObstacle.
    if (!kind.rolls) return;
    // The roller starts towards the horses once one comes within 12 units of it.
    GameObject& trigger = GameObject::Create("StartRoll", &lane.transform());
    // The trigger is a child of the lane and not of the obstacle, so it stays in place when the
    // obstacle moves. With a depth of 1 it covers 12.5 to 11.5 units before the obstacle's
    // position.
    trigger.transform().SetLocalPosition({0, 0, kObstacleZ - 12});
    auto& area = trigger.AddComponent<engine::BoxCollider>();
    area.isTrigger = true;
    area.size = {1.5f, 3, 1};
    auto& detector = trigger.AddComponent<HorseCollisionDetector>();
    auto& roller = object.AddComponent<RollerObstacle>();
    // The transform to roll is the obstacle's own object, so the collider and the Obstacle
    // component travel with the mesh.
    roller.obstacleMeshTransform.emplace_back(&object.transform());
    roller.startRollCollider = engine::Ref<HorseCollisionDetector>(&detector);
}

void ObstacleBlockTemplate(GameObject& root, const ObstacleKind& kind) {
    for (int lane = 0; lane < static_cast<int>(kLaneX.size()); ++lane) {
        GameObject& child = GameObject::Create("Lane_" + std::to_string(lane + 1), &root.transform());
        // The sideways offset is applied to the lane object alone. Whatever is placed inside it
        // uses x = 0 and lands in the right lane.
        child.transform().SetLocalPosition({kLaneX[static_cast<std::size_t>(lane)], 0, 0});
        AddObstacle(child, kind);
        AddLanePickupGroups(child);
    }
    root.AddComponent<ObstacleSuperblock>();
}

void Effect(GameObject& root, float lifetime) {
    auto& particles = root.AddComponent<engine::render::ParticleSystem>();
    particles.loop = false;
    particles.duration = lifetime;
    particles.startLifetime = lifetime;
}

void JumpMarker(GameObject& root) {
    auto& marker = root.AddComponent<engine::render::MeshRenderer>();
    marker.localBounds = engine::Bounds(Vector3::zero, Vector3(0.6f, 0.05f, 0.6f));
    // The colour is stored under the property name that ObstacleJumpIndicator defines, so both
    // sides address the same value; the marker starts out red.
    marker.SetMaterial(engine::render::Material("JumpMarker", {}, {{ObstacleJumpIndicator::COLOR_PROPERTY, engine::Color::red}}));
    GameObject& rings = GameObject::Create("RadarRings", &root.transform());
    rings.AddComponent<engine::render::ParticleSystem>();
    auto& indicator = root.AddComponent<ObstacleJumpIndicator>();
    indicator.r = engine::Ref<engine::render::Renderer>(&marker);
    indicator.clearEffectPrefab = kClearEffect;
}

}

// The race scene's templates (start, finish, terrain and obstacle blocks, effects and the jump
// marker) and the race qualifier, the hub's last model.
void RegisterRacingParts(engine::Runtime& runtime) {
    engine::Templates& templates = runtime.GetTemplates();
    // Race and training share one start builder under two names, so a change to StartBlock shows
    // in both.
    templates.Register(kRaceStartBlock, StartBlock);
    templates.Register(kTrainingStartBlock, StartBlock);
    templates.Register(kFinishBlock, FinishBlock);
    // Each builder keeps its own copy of the name, as it runs after the loop has ended. The name
    // serves twice, as the template's key and as the ground's material.
    for (const auto* groups : {&kRaceTerrain, &kTrainingTerrain})
        for (const auto& group : *groups)
            for (const std::string& name : group)
                templates.Register(name, [name](GameObject& root) { Ground(root, name.c_str(), 12); });
    for (const auto& zone : kZoneObstacleBlocks)
        for (const ObstacleBlock& block : zone)
            templates.Register(block.name, [kind = block.kind](GameObject& root) { ObstacleBlockTemplate(root, kind); });
    // The bridge is an ordinary obstacle block with water added, and the water goes in after the
    // lanes have been built.
    templates.Register(kBridgeBlock.name, [](GameObject& root) {
        ObstacleBlockTemplate(root, kBridgeBlock.kind);
        AddBridgeWater(root);
    });
    templates.Register(kCrashEffect, [](GameObject& root) { Effect(root, 2.0f); });
    templates.Register(kClearEffect, [](GameObject& root) { Effect(root, 1.0f); });
    templates.Register(kJumpMarker, JumpMarker);
    // The factory takes the selected horse, the energy bank and the XP and level bank from the
    // hub, so these have to be available by the time this slot is filled. The stores go unused, as
    // the qualifier is given none.
    runtime.Single<QuillmoorGames::Stallwend::HubModels>().Register(
        QuillmoorGames::Stallwend::HubModels::Slot::RaceQualifier,
        [](QuillmoorGames::Stallwend::OversightModel& hub, engine::prefs::Stores&) {
            return QuillmoorGames::Stallwend::HubModels::Built().Add<RaceQualifier>(
                std::make_shared<RaceQualifier>(hub.SelectedHorse(), hub.EnergyBank(), hub.XpAndLevelBank()));
        });
}

}
