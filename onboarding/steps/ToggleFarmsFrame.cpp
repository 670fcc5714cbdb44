#include "onboarding/steps/ToggleFarmsFrame.h"

#include "mainscene/farms/FarmInteractable.h"

void ToggleFarmsFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    // The plots are made by the farm controller, so they are found now rather than set.
    farms.clear();
    for (auto* farm : FindObjectsOfType<QuillmoorGames::Stallwend::MainScene::FarmInteractable>()) {
        farm->canInteract = canInteract;
        farms.emplace_back(farm);
    }
    EndFrame();
}
