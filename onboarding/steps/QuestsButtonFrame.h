#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// Brings in the bottom-left group (but the listed items) and points at the quest button; ends
// when the quest log opens.
class QuestsButtonFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    std::vector<engine::Ref<engine::GameObject>> moveInUIToExclude;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
