#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// The quest-achieved notice is up: its later button is off and the arrow points at its claim
// button; ends when the claim opens the quest log.
class QuestAchievedFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainMenuGUI;
    float dialogWaitTime = 1.0f;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
