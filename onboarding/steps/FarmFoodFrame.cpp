/*
 * Teaches planting by a drag gesture from the food to a slot. StartFrame holds canStopDrag off for
 * the whole step, and EndFrame restores it along with the arrow's picture.
 */
#include "onboarding/steps/FarmFoodFrame.h"

#include "mainscene/farms/FarmUI.h"
#include "mainscene/map/MainViewNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

void FarmFoodFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* navigator = mainViewNav.Get()) navigator->canStopDrag = false;
    auto* farm = farmUI.Get();
    if (farm) DisableAddedButtons(farm->SlotButtonAdded);
    Queue(Wait(2.0f));
    Queue([this] { ShowDialogue(); });
    Queue(Wait(1.0f));
    Queue([this] {
        // Looked up when the gesture is due, some 3 s in. Without the slot no gesture plays, but
        // planting still ends the step.
        engine::GameObject* slot = ChildAt(availSlotsGrid.Get(), FIRST_SLOT);
        if (slot) PlayFoodDrag(appleSpriteName, food1.Get(), slot->transform().position());
    });
    if (farm) EndOn(farm->OnAddFoodToSlot);
    StartFrameEvents();
}

void FarmFoodFrame::EndFrame() {
    // Without this guard a stray end call would set canStopDrag while the step is not running.
    if (!running()) return;
    StepFrame::EndFrame();
    if (auto* navigator = mainViewNav.Get()) navigator->canStopDrag = true;
    RevertArrowPicture();
}

void FarmFoodFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("farmUI", farmUI).Need("mainViewNav", mainViewNav).Need("food1", food1)
        .Need("availSlotsGrid", availSlotsGrid).Need("appleSpriteName", !appleSpriteName.empty());
}
