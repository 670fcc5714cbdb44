#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class FarmController;
class FarmUI;
}

// While the planted apple grows: message and arrow; ends when the farm has food ready.
// The panel's add-slot button stays off meanwhile.
class AppleTimerFrame : public StepFrame {
public:
    static constexpr const char* ADD_SLOT_TEMPLATE_NAME = "AddSlotButton(Clone)";

    engine::Ref<QuillmoorGames::Stallwend::MainScene::FarmController> farmController;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::FarmUI> farmUI;

    void StartFrame() override;

    // The farm panel's add-slot button (under its grid of slots), when the panel shows one.
    static engine::ui::UIButton* AddSlotButton(const QuillmoorGames::Stallwend::MainScene::FarmUI* farmUI);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
