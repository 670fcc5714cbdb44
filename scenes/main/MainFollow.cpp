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

void AddMainFollow(const MainSceneParts& parts) {
    engine::GameObject& scripts = parts.scaffold.scripts;
    engine::GameObject& uiRoot = parts.scaffold.uiRoot;
    scripts.AddComponent<MainScene::FollowTextDisplayer>();
    auto& overlays = scripts.AddComponent<FollowTargetGenerator>();
    overlays.uiRootCanvas = uiRoot.transform();
    overlays.gameCamera = parts.camera.GetComponent<engine::render::Camera>();
    overlays.uiCamera = uiRoot.GetComponent<engine::ui::UICamera>();
    scripts.AddComponent<MainScene::UIOverlayDisplayer>();
    scripts.AddComponent<MainScene::FollowController>();
}

}
