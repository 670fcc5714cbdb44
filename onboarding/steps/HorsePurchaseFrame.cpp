#include "onboarding/steps/HorsePurchaseFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StableController.h"

#include "engine/core/GameObject.h"

void HorsePurchaseFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* button = ChildAt(HorsePurchaseGrid.Get(), FIRST_HORSE_ADD_BUTTON)) arrowTarget = *button;
    if (auto* view = mainViewGUI.Get()) view->canShowStableBottomLeft = false;
    Queue(Wait(0.5f));
    Queue([this] { PointArrowToTarget(); });
    if (auto* stables = stableController.Get()) EndOn(stables->OnHorseAdded);
    StartFrameEvents();
}
