#include "scenes/main/MainSceneFeatures.h"

#include "scenes/SceneKit.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

// The races and the room choice are the in-game menu's (MainShell.cpp).
void AddMainMenu(const MainSceneParts& parts) {
    MakeTermLabel("SceneTitle", parts.scaffold.uiRoot.transform(), "MainScene_Title", {0, 320, 0});
}

}
