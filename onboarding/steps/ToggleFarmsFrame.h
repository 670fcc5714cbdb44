#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {
class FarmInteractable;
}

// Lets the farm plots be tapped, or not, and ends at once.
class ToggleFarmsFrame : public StepFrame {
public:
    std::vector<engine::Ref<QuillmoorGames::Stallwend::MainScene::FarmInteractable>> farms;
    bool canInteract = false;

    void StartFrame() override;
};
