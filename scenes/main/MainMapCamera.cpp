/*
 * Turns the scene's camera into the map camera: it places it, then adds touch movement within the
 * meadow's bounds and a navigator that handles taps. Both components are returned for later
 * wiring.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/main/MainMapContent.h"

#include "mainscene/map/MainViewNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchCameraController.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace stallwend::scenes {

namespace {

// The map camera looks down at 50 degrees from 22 units away, at the meadow's middle first.
constexpr float kPitch = 50;
constexpr float kDistance = 22;

}

MainMapCamera AddMainMapCamera(const MainSceneParts& parts) {
    engine::GameObject& camera = parts.camera;
    const engine::Quaternion look = engine::Quaternion::Euler(kPitch, 0, 0);
    // Turning the back vector by the pitch and stretching it to 22 puts the camera at about (0,
    // 16.9, -14.1), so its line of sight passes through the origin.
    camera.transform().SetPositionAndRotation(look * engine::Vector3::back * kDistance, look);
    if (auto* lens = camera.GetComponent<engine::render::Camera>()) lens->farClipPlane = 120;
    auto& touch = camera.AddComponent<engine::device::TouchCameraController>();
    // These are the terrain's edges, 60 units either way from the middle; keep them in step with
    // the map's size.
    touch.boundaryMin = {-60, -60};
    touch.boundaryMax = {60, 60};
    auto& navigator = camera.AddComponent<QuillmoorGames::Stallwend::MainScene::MainViewNavigator>();
    navigator.moveToParticleEffect = kMoveMarkerTemplate;
    navigator.raycastLayerMask = MapTapLayers();
    navigator.groundLikeLayerMask = engine::LayerMask::GetMask({kQuestLayer});
    // The holders of the farm plots, filled by the farms.
    navigator.farmSpawnParent = engine::GameObject::Create("Farms").transform();
    return {touch, navigator};
}

}
