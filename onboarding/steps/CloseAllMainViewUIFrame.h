#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// Clears the map view for what follows: the main group, bottom-right group, chat button and
// currency group go, one a frame, then the step ends.
class CloseAllMainViewUIFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
