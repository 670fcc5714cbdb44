/*
 * Puts the follow view's scripts on the shared scripts object. The text displayer, the target
 * generator and the overlay displayer all start with the map camera, and the generator also gets
 * the UI root and UI camera. FollowController is added last, when the others are in place.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "mainscene/follow/FollowController.h"
#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/follow/FollowTextDisplayer.h"
#include "mainscene/follow/UIOverlayDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

MainFollow AddMainFollow(const MainSceneParts& parts) {
    engine::GameObject& scripts = parts.scaffold.scripts;
    engine::GameObject& uiRoot = parts.scaffold.uiRoot;
    auto* mapCamera = parts.camera.GetComponent<engine::render::Camera>();
    // Labels and overlays are seen through the map camera until a follow view takes over.
    scripts.AddComponent<MainScene::FollowTextDisplayer>().textDisplays.currentGameCamera = mapCamera;
    auto& overlays = scripts.AddComponent<FollowTargetGenerator>();
    overlays.uiRootCanvas = uiRoot.transform();
    overlays.gameCamera = mapCamera;
    overlays.uiCamera = parts.scaffold.uiCamera;
    auto& displayer = scripts.AddComponent<MainScene::UIOverlayDisplayer>();
    displayer.uiOverlays.currentGameCamera = mapCamera;
    scripts.AddComponent<MainScene::FollowController>();
    // AddMainAreas takes its overlay displayer from this result, so this step must come before it.
    return {overlays, displayer};
}

}
