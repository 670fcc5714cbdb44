/*
 * Brings the interface in by stages, counted by the queued waits: both groups at 0.5 s, the
 * arrow's target at 0.75 s, the arrow at 1 s and the message at 1.5 s. The end event is tied
 * outside that queue.
 */
#include "onboarding/steps/ShopButtonFrame.h"

#include "core/hub/ShopGridFlags.h"
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void ShopButtonFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    auto* view = mainViewGUI.Get();
    if (view) {
        // Both flags outlast this step; TutorialFinishedFrame sets them true.
        view->canShowShopIAPs = false;
        view->canShowCurrencyIAPs = false;
    }
    Queue(Wait(0.5f));
    Queue([this] {
        // Read afresh in each action, which runs after StartFrame's own pointer may have gone
        // stale.
        if (auto* v = mainViewGUI.Get()) v->ShowCurrencyGroup();
    });
    Queue([this] {
        if (auto* v = mainViewGUI.Get()) v->ShowBottomLeftGroup(uiToExclude);
    });
    Queue(Wait(0.25f));
    Queue([this] {
        auto* v = mainViewGUI.Get();
        if (auto* target = arrowTarget.Get(); v && target) v->ShowUIItem(*target);
    });
    Queue(Wait(0.25f));
    Queue([this] { PointArrowToTarget(); });
    Queue(Wait(0.5f));
    Queue([this] { ShowDialogue(); });
    auto* shop = shopController.Get();
    // The view's own shop reference stands in when none is set here.
    if (!shop && view) shop = view->shopController.Get();
    if (shop) EndOn(shop->PanelsRefreshed());
    StartFrameEvents();
}

void ShopButtonFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI).Need("shopController", shopController);
}
