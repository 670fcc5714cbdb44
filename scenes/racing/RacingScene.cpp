#include "scenes/BootScenes.h"
#include "scenes/ChatKit.h"
#include "scenes/HorseTemplates.h"
#include "scenes/LevelUpPanel.h"
#include "scenes/PlayScaffold.h"
#include "scenes/RouterButton.h"
#include "scenes/SceneKit.h"

#include "core/flow/LostConnectionHandler.h"
#include "core/flow/TransDDOL.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

void BuildRacingScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    engine::GameObject& uiRoot = scaffold.uiRoot;
    MakeMainCamera();
    MakeTermLabel("SceneTitle", uiRoot.transform(), "RacingScene_Title", {0, 320, 0});
    MakeRouterButton("Home", uiRoot.transform(), "Home", &TransDDOL::LoadMainScene, {0, -300, 0});

    AddHorseSceneComponents(scaffold.scripts);
    scaffold.scripts.AddComponent<LostConnectionHandler>();
    AddHorseLevelUpPanel(uiRoot);
    AddChat(scaffold, {440, 250, 0});
}

}
