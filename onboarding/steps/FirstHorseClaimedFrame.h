#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// The delivered horse: message and arrow at the stable's return; ends when the map view is back.
// The delivery completes a quest whose notice then covers the return: while the notice stands
// its claim, the way back through the quest log, is the arrow's target and its later is off.
class FirstHorseClaimedFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
