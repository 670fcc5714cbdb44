#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// Asks the player to leave the farm for the quest log; ends when the quest log opens.
class ExitFarmUIFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
