#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// Greets the player: message, arrow, and the step ends on the next touch.
class WelcomeFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
