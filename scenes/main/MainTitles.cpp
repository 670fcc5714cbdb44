#include "scenes/main/MainSceneFeatures.h"

#include "scenes/SceneKit.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace stallwend::scenes {

// Each title is an item of its view's group, so it comes and goes with the view: the map's leaves
// when a panel or another view takes the map off the screen.
void AddMainTitles(const MainSceneParts& parts, const MainShell& main) {
    QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript& shell = main.shell;
    const struct {
        const char* anchor;
        const char* term;
        QuillmoorGames::Stallwend::UIGroup& group;
    } titles[] = {{"MapTitle", "MainScene_Title", shell.mainViewGroup}, {"StablesTitle", "Stables", shell.stablesViewGroup}};
    for (const auto& title : titles) {
        engine::GameObject& anchor = MakeGroup(title.anchor, parts.scaffold.uiRoot.transform(), {0, 320, 0});
        MakeTermLabel("SceneTitle", anchor.transform(), title.term);
        title.group.emplace_back(&anchor);
    }
}

}
