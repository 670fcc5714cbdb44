#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class LevelProgressPanel;
}

// Points at the player-level button; ends when the level progress panel is shown.
class GlobalXPButtonFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::LevelProgressPanel> playerLevelProgress;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
