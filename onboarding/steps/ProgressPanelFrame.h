#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class LevelProgressPanel;
}

// While the level progress panel shows: message and arrow at its close; ends when it is hidden.
class ProgressPanelFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::LevelProgressPanel> playerLevelProgress;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
