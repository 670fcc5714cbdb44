#include "scenes/GameScenes.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/UICamera.h>
#include <engine/ui/UILabel.h>
#include <engine/ui/UIRoot.h>

namespace stallwend::scenes {

namespace {

// The boot scene as it stands: the UI root with its camera and the game's title.
void BuildInit(engine::Scene&) {
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    root.AddComponent<engine::ui::UICamera>();
    engine::GameObject& title = engine::GameObject::Create("Title", &root.transform());
    title.AddComponent<engine::ui::UILabel>().SetText("Stallwend");
}

}

void RegisterGameScenes(engine::Runtime& runtime) { runtime.GetSceneManager().Register(kBootScene, BuildInit); }

}
