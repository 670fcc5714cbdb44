#include "onboarding/steps/AppleTimerFrame.h"

#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

engine::ui::UIButton* AppleTimerFrame::AddSlotButton(const QuillmoorGames::Stallwend::MainScene::FarmUI* farmUI) {
    if (!farmUI) return nullptr;
    engine::GameObject* button = ChildAt(&farmUI->gameObject(), ADD_SLOT_BUTTON_PATH);
    return button ? button->GetComponent<engine::ui::UIButton>() : nullptr;
}

void AppleTimerFrame::StartFrame() {
    if (auto* button = AddSlotButton(farmUI.Get())) buttonsToDisable.emplace_back(button);
    StepFrame::StartFrame();
    if (!running()) return;
    // The panel remakes its slots after a planting: the new add-slot button stays off too.
    if (auto* farm = farmUI.Get()) DisableAddedButtons(farm->SlotButtonAdded, ADD_SLOT_TEMPLATE_NAME);
    QueueMessageThenArrow(1.0f);
    if (auto* controller = farmController.Get()) EndOn(controller->FarmFoodMadeAvailable);
    StartFrameEvents();
}
