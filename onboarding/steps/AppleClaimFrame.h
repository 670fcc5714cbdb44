#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class FarmUI;
}

// The apple is ready: message and arrow; ends when food is collected from a slot. The panel's
// add-slot button stays off meanwhile.
class AppleClaimFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::FarmUI> farmUI;

    // Where a ready slot of the panel shows its collect button.
    static constexpr const char* COLLECT_BUTTON_PATH = "ReadyGroup/CollectButton";

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

protected:
    // The collect button of the panel's ready slot: the panel makes its slots anew.
    void FindArrowTarget() override;
};
