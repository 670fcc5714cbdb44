#include "scenes/main/MainSceneFeatures.h"

#include "scenes/RouterButton.h"
#include "scenes/SceneKit.h"

#include "core/flow/TransDDOL.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

using QuillmoorGames::Stallwend::TransDDOL;

void AddMainMenu(const MainSceneParts& parts) {
    engine::Transform& uiRoot = parts.scaffold.uiRoot.transform();
    MakeTermLabel("SceneTitle", uiRoot, "MainScene_Title", {0, 320, 0});
    MakeRouterButton("FreeRun", uiRoot, "Free run", &TransDDOL::LoadFreeRunScene, {-300, -300, 0});
    MakeRouterButton("OfflineRace", uiRoot, "Race offline", &TransDDOL::LoadRaceOfflineScene, {0, -300, 0});
    MakeRouterButton("OnlineRace", uiRoot, "Race online", &TransDDOL::LoadRaceOnlineScene, {300, -300, 0});
    MakeRouterButton("ChooseRoom", uiRoot, "Rooms", &TransDDOL::ChooseMainRoom, {300, 300, 0});
}

}
