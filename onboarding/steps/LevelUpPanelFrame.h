#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
}

// While the level-up celebration shows: after 5 s the arrow points at its close control; ends
// when the map view is back.
class LevelUpPanelFrame : public StepFrame {
public:
    static constexpr float CELEBRATION_WAIT = 5.0f;

    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
