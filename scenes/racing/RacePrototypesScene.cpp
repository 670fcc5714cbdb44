/*
 * Builds a small scene for trying out the racing prototypes: a network manager with a status
 * label, a spawner with its spawn points, a jumping horse, and a camera rig that targets that
 * horse. The objects are independent apart from the horse, which the rig follows, and the start
 * view, which the older camera script uses.
 */
#include "scenes/racing/RacePrototypesScene.h"

#include "scenes/SceneKit.h"

#include "racing/manager/SpawnPoint.h"
#include "racing/prototype/AIObstacleClearanceCalculator.h"
#include "racing/prototype/AutoFollowCameraRig.h"
#include "racing/prototype/HorseJump.h"
#include "racing/prototype/NetworkManager.h"
#include "racing/prototype/RaceCameraOld.h"
#include "racing/prototype/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using engine::GameObject;

namespace {
constexpr int kSpawnerViewId = 1;
}

void BuildRacePrototypesScene(engine::Scene&) {
    GameObject& uiRoot = MakeUIRoot();
    GameObject& network = GameObject::Create("NetworkManager");
    // The label starts empty and is handed to the network manager.
    network.AddComponent<RacingScripts::NetworkManager>().stateLabel = MakeLabel("ConnectionState", uiRoot.transform(), "");

    GameObject& spawner = GameObject::Create("Spawner");
    // The view and the spawn points are in place before the Spawner is added, so it can rely on
    // both.
    spawner.AddComponent<engine::net::NetworkView>().SetViewID(kSpawnerViewId);
    for (int lane = 0; lane < 3; ++lane) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(lane + 1), &spawner.transform());
        // Three points stand 2 apart, at x 0, 2 and 4 from the spawner.
        point.transform().SetLocalPosition({2.0f * static_cast<float>(lane), 0, 0});
        point.AddComponent<RacingScripts::SpawnPoint>();
    }
    spawner.AddComponent<RacingScripts::Spawner>();

    GameObject& horse = GameObject::Create("PrototypeHorse");
    auto& jump = horse.AddComponent<HorseJump>();
    jump.jumpTime = 1;
    jump.jumpHeight = 2;
    // The jump moves the horse's own transform, the same one the camera rig follows below.
    jump.targetTransform = &horse.transform();
    horse.AddComponent<AIObstacleClearanceCalculator>();

    GameObject& start = GameObject::Create("StartCamView");
    start.transform().SetPosition({0, 6, -12});
    GameObject& rig = GameObject::Create("AutoCam");
    // The camera hangs under the pivot and the pivot under the rig. The pivot takes its name from
    // RaceCameraOld's own constant, so the two cannot drift apart.
    GameObject& pivot = GameObject::Create(RaceCameraOld::PIVOT_NAME, &rig.transform());
    GameObject& camera = GameObject::Create("Main Camera", &pivot.transform());
    camera.tag = "MainCamera";
    camera.AddComponent<engine::render::Camera>();
    rig.AddComponent<AutoFollowCameraRig>().target = &horse.transform();
    auto& old = rig.AddComponent<RaceCameraOld>();
    // The start view is a separate object outside the rig, so it stays put when the rig moves.
    old.startCamTransform = &start.transform();
    old.pivotOffset = {0, 2, -5};
    old.pivotEuler = {15, 0, 0};
}

}
