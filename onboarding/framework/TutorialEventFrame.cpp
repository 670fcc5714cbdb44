#include "onboarding/framework/TutorialEventFrame.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "onboarding/arrow/PointingArrow.h"
#include "ui/tutorial/TutorialDialogue.h"

void TutorialEventFrame::Awake() {
    // Steps stay out of sight until their event starts them.
    if (!running_) gameObject().SetActive(false);
}

void TutorialEventFrame::StartFrame() {
    if (!initialized || running_) return;
    running_ = true;
    gameObject().SetActive(true);
    ToggleButtonActivity(false);
}

void TutorialEventFrame::EndFrame() {
    if (!running_) return;
    running_ = false;
    untilEnd_.clear();
    gameObject().SetActive(false);
    if (auto* dialog = tutorialDialog.Get()) dialog->CloseMessage();
    if (auto* arrow = pointingArrow.Get()) arrow->Deactivate();
    ToggleButtonActivity(true);
    FrameEnded.Raise();
}

void TutorialEventFrame::StartFrameEvents() {
    if (!running_) return;
    StartCoroutine(RunFrameEvents(static_cast<int>(frameEvents.size())));
}

engine::Routine TutorialEventFrame::RunFrameEvents(int count) {
    while (running_ && currentFrameIndex < count) {
        if (canGoNextEvent) {
            // A copy: the action may queue more actions, which grows the list under it.
            const Action action = frameEvents[static_cast<std::size_t>(currentFrameIndex)];
            if (action) action();
            ++currentFrameIndex;
        }
        co_await engine::NextFrame{};
    }
}

void TutorialEventFrame::ShowDialogue() {
    if (auto* dialog = tutorialDialog.Get())
        dialog->ShowMessage(dialogueTitleTerm, dialogueParagraphTerm, dialogPositionIndex);
}

void TutorialEventFrame::CloseDialogue() {
    if (auto* dialog = tutorialDialog.Get()) dialog->CloseMessage();
}

void TutorialEventFrame::PointArrowToTarget() {
    auto* arrow = pointingArrow.Get();
    auto* target = arrowTarget.Get();
    if (arrow && target) arrow->PointTo(*target, arrowDir, arrowDisFromTarget, arrowPerpOffset);
}

void TutorialEventFrame::WaitForNextEvent(float time) {
    canGoNextEvent = false;
    StartCoroutine(WaitTillNextEvent(time));
}

engine::Routine TutorialEventFrame::WaitTillNextEvent(float time) {
    co_await engine::WaitForSecondsRealtime{time};
    canGoNextEvent = true;
}

void TutorialEventFrame::WaitForTouchInput(bool passTouchOn) {
    canGoNextEvent = false;
    StartCoroutine(StartWaitForTouchInput(passTouchOn));
}

engine::Routine TutorialEventFrame::StartWaitForTouchInput(bool passTouchOn) {
    // Unless the touch is the step's own action, the message box takes it: nothing under it is touched.
    engine::Subscription hold;
    if (auto* dialogue = tutorialDialog.Get(); dialogue && !passTouchOn) hold = dialogue->TakeTouches();
    for (;;) {
        const auto& input = engine::input::Input::Current();
        if (input.GetMouseButtonDown(0) || input.touchCount() > 0) break;
        co_await engine::NextFrame{};
    }
    canGoNextEvent = true;
}

void TutorialEventFrame::ToggleButtonActivity(bool enabled) {
    for (const auto& ref : buttonsToDisable)
        if (auto* button = ref.Get()) button->SetIsEnabled(enabled);
}

void TutorialEventFrame::Initialize(TutorialDialogue* dialog, PointingArrow* arrow) {
    tutorialDialog = dialog;
    pointingArrow = arrow;
    initialized = true;
}

void TutorialEventFrame::OnButtonPressed() { buttonPressed = true; }

TutorialEventFrame::Action TutorialEventFrame::Wait(float seconds) {
    return [this, seconds] { WaitForNextEvent(seconds); };
}
