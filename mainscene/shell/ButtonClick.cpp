#include "mainscene/shell/ButtonClick.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "mainscene/prototype/TempGUICallerScript.h"
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend {

namespace {

constexpr const char* SCRIPTS_TAG = "Scripts";
constexpr const char* GAME_CONTROLLER_TAG = "GameController";

bool InMainScene() {
    return engine::Runtime::Current().GetSceneManager().GetActiveScene().name == ButtonClick::MAIN_SCENE;
}

OversightModel* MainSceneHub() {
    if (!InMainScene()) return nullptr;
    engine::GameObject* hub = engine::GameObject::FindWithTag(GAME_CONTROLLER_TAG);
    return hub ? hub->GetComponent<OversightModel>() : nullptr;
}

}

void ButtonClick::Awake() {
    RegisterMethod("EnableAfterDoubleTap", &ButtonClick::EnableAfterDoubleTap);
}

void ButtonClick::Start() {
    thisButton = GetComponent<engine::ui::UIButton>();
    if (auto* button = thisButton.Get()) button->onClick.Add([self = engine::Ref<ButtonClick>(this)] {
        if (self) self->OnClick();
    });
}

void ButtonClick::OnClick() {
    const std::string& name = gameObject().name;
    if (name == "ClaimButton") DisableDoubleTap();
    if (name == "CloseDialog") return SendToSceneScript("CloseDialog");
    if (name == "SkipDelayButton") return SendToSceneScript("SkipDelay");
    if (name == "RaceOfflineButton") {
        if (auto* hub = MainSceneHub()) hub->RaceOffline();
        return;
    }
    if (name == "RaceOnlineButton") {
        if (auto* hub = MainSceneHub()) hub->RaceOnline();
        return;
    }
    if (name == "FreeRunButton") {
        if (auto* hub = MainSceneHub()) hub->FreeRun();
        return;
    }
    if (name == "ChooseMainRoomButton") {
        if (auto* router = TransDDOL::Instance()) router->ChooseMainRoom();
        return;
    }
    const engine::Transform& self = transform();
    // A button of several parts names no single text to send.
    if (self.childCount() >= 2) return;
    const auto* label = self.childCount() == 1 ? self.GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>()
                                               : nullptr;
    if (!label) {
        engine::Log::Warning("ButtonClick: the button \"" + name + "\" has no label to route; nothing is done");
        return;
    }
    SendToSceneScript(label->text());
}

void ButtonClick::DisableDoubleTap() {
    if (auto* button = thisButton.Get()) button->SetIsEnabled(false);
    CancelInvoke("EnableAfterDoubleTap");
    Invoke("EnableAfterDoubleTap", DOUBLE_TAP_LOCK);
}

void ButtonClick::EnableAfterDoubleTap() {
    if (auto* button = thisButton.Get()) button->SetIsEnabled(true);
}

void ButtonClick::SendToSceneScript(const std::string& buttonText) const {
    engine::GameObject* scripts = engine::GameObject::FindWithTag(SCRIPTS_TAG);
    if (InMainScene()) {
        if (auto* shell = scripts ? scripts->GetComponent<MainScene::MainViewGUICallerScript>() : nullptr)
            return shell->ButtonClick(buttonText, "");
    } else if (auto* driver = scripts ? scripts->GetComponent<TempGUICallerScript>() : nullptr) {
        return driver->ButtonClick(buttonText, "");
    }
    engine::Log::Info("ButtonClick: this scene has no UI script for \"" + buttonText + "\"");
}

}
