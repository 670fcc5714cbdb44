#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {

// The click router on a button of any scene: a click is routed by the button object's name to
// a fixed action, or else the text of the label on its first child goes to the scene's UI
// script (the main view shell in "MainScene", the prototype driver elsewhere). Claim buttons
// are locked for 1 s after a click against double taps.
class ButtonClick : public engine::Behaviour {
public:
    static constexpr double DOUBLE_TAP_LOCK = 1.0;
    static constexpr const char* MAIN_SCENE = "MainScene";

    engine::Ref<engine::ui::UIButton> thisButton;

    void OnClick();
    void DisableDoubleTap();

    void Awake() override;
    void Start() override;

private:
    void EnableAfterDoubleTap();
    // The scene UI script's text handler, or a log line when the scene has none.
    void SendToSceneScript(const std::string& buttonText) const;
};

}
