#include "onboarding/steps/AppleClaimFrame.h"

#include "onboarding/steps/AppleTimerFrame.h"

#include "mainscene/farms/FarmUI.h"

#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

void AppleClaimFrame::StartFrame() {
    if (auto* button = AppleTimerFrame::AddSlotButton(farmUI.Get())) buttonsToDisable.emplace_back(button);
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* farm = farmUI.Get()) DisableAddedButtons(farm->SlotButtonAdded, AppleTimerFrame::ADD_SLOT_TEMPLATE_NAME);
    QueueMessageThenArrow(1.0f);
    if (auto* farm = farmUI.Get()) EndOn(farm->OnCollectFoodInSlot);
    StartFrameEvents();
}

void AppleClaimFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("farmUI", farmUI);
}
