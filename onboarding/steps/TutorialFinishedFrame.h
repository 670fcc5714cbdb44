#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
class MenuUI;
}

// The closing message; ends on the next touch. It opens the currency packs and store again and
// brings in the bottom-right group; free runs and online races stay locked until the race
// tutorial has run.
class TutorialFinishedFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MenuUI> mainUI;

    void StartFrame() override;
    void EndFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
