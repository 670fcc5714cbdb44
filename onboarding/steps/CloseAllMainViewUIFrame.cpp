/*
 * Hides four parts of the main view through queued actions, then ends itself without waiting for
 * the player.
 */
#include "onboarding/steps/CloseAllMainViewUIFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void CloseAllMainViewUIFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    // Builds an action from a member function pointer. The view is looked up when the action runs,
    // so one that has gone by then is skipped.
    const auto onView = [this](void (QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript::*hide)()) {
        return [this, hide] {
            if (auto* view = mainViewGUI.Get()) (view->*hide)();
        };
    };
    using View = QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;
    Queue(onView(&View::HideMainViewGroup));
    Queue(onView(&View::HideBottomRightGroup));
    Queue(onView(&View::HideChatButton));
    Queue(onView(&View::HideCurrencyGroup));
    // Queued last, so the step cannot end before the four hides have run.
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}

void CloseAllMainViewUIFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
