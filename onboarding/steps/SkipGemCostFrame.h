#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
class StablesUI;
class TimeDelayUI;
}

// The bought horse's delivery countdown: message and arrow at its gem skip; ends when the
// countdown finishes, by itself or skipped with gems. Then the stables' bottom-left group
// comes back (but the listed items).
class SkipGemCostFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::TimeDelayUI> timeDelayUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::StablesUI> stablesUI;
    std::vector<engine::Ref<engine::GameObject>> uiToExclude;

    void StartFrame() override;
    void EndFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
