#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {
class UIOverlay;
}

// Half a second in, switches the listed world overlays on or off, then ends.
class ToggleUIOverlaysFrame : public StepFrame {
public:
    std::vector<engine::Ref<QuillmoorGames::Stallwend::MainScene::UIOverlay>> overlaysToAffect;
    bool on = false;

    void StartFrame() override;
};
