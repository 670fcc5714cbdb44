/*
 * Puts the components that watch the connection and the player's activity in the room, along with
 * the generator of following texts, on the scripts object. Only the activity monitor is returned,
 * as the others are fully set up here.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "core/flow/LostConnectionHandler.h"
#include "core/text/FollowTextGenerator.h"
#include "core/flow/PlayerRoomActivityMonitor.h"
#include "online/OfflineNotice.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

MainRoom AddMainRoom(const MainSceneParts& parts) {
    engine::GameObject& scripts = parts.scaffold.scripts;
    engine::GameObject& uiRoot = parts.scaffold.uiRoot;
    scripts.AddComponent<LostConnectionHandler>();
    scripts.AddComponent<OfflineNotice>().uiFramework = engine::Ref<UIFramework>(&parts.scaffold.framework);
    auto& activity = scripts.AddComponent<PlayerRoomActivityMonitor>();
    auto& labels = scripts.AddComponent<FollowTextGenerator>();
    labels.uiRootCanvas = engine::Ref<engine::Transform>(&uiRoot.transform());
    // Text that follows something in the world needs both cameras: this one turns a world position
    // into a screen point, the UI camera turns that point into a place under the UI root.
    labels.gameCamera = engine::Ref<engine::render::Camera>(parts.camera.GetComponent<engine::render::Camera>());
    labels.uiCamera = engine::Ref<engine::ui::UICamera>(&parts.scaffold.uiCamera);
    return {activity};
}

}
