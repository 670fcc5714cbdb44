/*
 * Shows the closing message, waits for a touch and then ends from its own queue. The unlocking
 * sits in EndFrame rather than in a queued action, so it comes with the step's end.
 */
#include "onboarding/steps/TutorialFinishedFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"

#include "engine/core/RequiredReferences.h"

void TutorialFinishedFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(1.0f));
    Queue([this] { ShowDialogue(); });
    Queue([this] { WaitForTouchInput(); });
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}

void TutorialFinishedFrame::EndFrame() {
    // Keeps a call on a step that is not running from changing the flags below.
    if (!running()) return;
    StepFrame::EndFrame();
    if (auto* view = mainViewGUI.Get()) {
        // Undoes what ShopButtonFrame switched off.
        view->canShowShopIAPs = true;
        view->canShowCurrencyIAPs = true;
        view->ShowBottomRightGroup();
    }
    if (auto* menu = mainUI.Get()) {
        menu->canGoFreerun = false;
        menu->canGoOnlineRacing = false;
    }
}

void TutorialFinishedFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI).Need("mainUI", mainUI);
}
