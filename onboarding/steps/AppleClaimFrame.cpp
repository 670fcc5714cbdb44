/*
 * Leads the player to a ready slot's collect button. StartFrame turns to AppleTimerFrame for the
 * add-slot button and its template name, and FindArrowTarget searches the live grid.
 */
#include "onboarding/steps/AppleClaimFrame.h"

#include "onboarding/steps/AppleTimerFrame.h"

#include "mainscene/farms/FarmUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"

void AppleClaimFrame::StartFrame() {
    if (auto* button = AppleTimerFrame::AddSlotButton(farmUI.Get())) buttonsToDisable.emplace_back(button);
    StepFrame::StartFrame();
    if (!running()) return;
    // Covers add-slot buttons made after the lookup above, which sees just the one present at the
    // start.
    if (auto* farm = farmUI.Get()) DisableAddedButtons(farm->SlotButtonAdded, AppleTimerFrame::ADD_SLOT_TEMPLATE_NAME);
    QueueMessageThenArrow(1.0f);
    if (auto* farm = farmUI.Get()) EndOn(farm->OnCollectFoodInSlot);
    StartFrameEvents();
}

void AppleClaimFrame::FindArrowTarget() {
    engine::Transform* grid = farmUI ? farmUI->availableSlotsParent.Get() : nullptr;
    // The first active collect button wins; with none, or no grid, arrowTarget keeps its earlier
    // value.
    for (int i = 0; grid && i < grid->childCount(); ++i)
        if (engine::GameObject* collect = ChildAt(&grid->GetChild(i)->gameObject(), COLLECT_BUTTON_PATH);
            collect && collect->activeInHierarchy() && !collect->IsDestroyed()) {
            arrowTarget = collect;
            return;
        }
}

void AppleClaimFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("farmUI", farmUI);
}
