#include "onboarding/framework/TutorialEventFrame.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITools.h"
#include "onboarding/arrow/PointingArrow.h"
#include "ui/tutorial/TutorialDialogue.h"

void TutorialEventFrame::Awake() {
    // Steps stay out of sight until their event starts them.
    if (!running_) gameObject().SetActive(false);
}

void TutorialEventFrame::StartFrame() {
    if (!initialized || running_) return;
    running_ = true;
    keepingArrow_ = heldForArrow_ = false;
    pointedAt_.Reset();
    gameObject().SetActive(true);
    ToggleButtonActivity(false);
    HoldTouchesForStep();
}

// Checked at each touch: the arrow's target may be found again while the step runs, and it answers
// only once the step's arrow has pointed at it: before, the step has not asked for it yet (its
// message and arrow come after a wait), and a tap then would leave the step undone behind the next.
// The message box itself counts, so that the touch a message waits for reaches it.
void TutorialEventFrame::HoldTouchesForStep() {
    engine::ui::UIEvents::LetThrough through;
    through.worldLive = worldLiveWhileRunning;
    through.passes = [self = engine::Ref<TutorialEventFrame>(this)](const engine::GameObject& object) {
        if (!self) return false;
        if (self->arrowTarget.Get() == &object) return self->pointedAt_.Get() == &object;
        for (const auto& live : self->liveWhileRunning)
            if (live.Get() == &object) return true;
        if (const TutorialDialogue* dialogue = self->tutorialDialog.Get()) {
            if (&dialogue->gameObject() == &object) return true;
            for (const auto& live : dialogue->liveControls)
                if (live.Get() == &object) return true;
        }
        return false;
    };
    stepHold_ = engine::ui::UIEvents::Current().ConfineTouches(gameObject(), std::move(through));
}

void TutorialEventFrame::EndFrame() {
    if (!running_) return;
    running_ = false;
    waitingForTouch_ = false;
    pointedAt_.Reset();
    stepHold_.Reset();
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
    if (!pointingArrow) return;
    if (!arrowTarget) FindArrowTarget();
    // Without a target nothing is pointed and the step goes on; one not yet drawn holds it.
    if (auto* target = arrowTarget.Get(); target && !engine::ui::UITools::IsDrawn(*target)) {
        canGoNextEvent = false;
        heldForArrow_ = true;
    }
    if (!keepingArrow_) StartCoroutine(KeepArrowOnTarget());
}

engine::Routine TutorialEventFrame::KeepArrowOnTarget() {
    keepingArrow_ = true;
    engine::Ref<engine::GameObject> pointed;
    bool pointing = false;
    while (running_) {
        PointingArrow* arrow = pointingArrow.Get();
        if (!arrow) break;
        // A claim that hid the arrow, or a command that pointed it elsewhere, takes it over.
        if (pointing && (!arrow->active || (pointed && arrow->target.Get() != pointed.Get()))) break;
        if (!arrowTarget) FindArrowTarget();
        engine::GameObject* target = arrowTarget.Get();
        // The first time once drawn; then at once, a row made anew included.
        if (target && target != pointed.Get() && (pointing || engine::ui::UITools::IsDrawn(*target))) {
            arrow->PointTo(*target, arrowDir, arrowDisFromTarget, arrowPerpOffset);
            pointed = target;
            pointedAt_ = target;
            pointing = true;
            // Only the hold this arrow made: a later wait of the step keeps its own.
            if (heldForArrow_) {
                heldForArrow_ = false;
                canGoNextEvent = true;
            }
        }
        co_await engine::NextFrame{};
    }
    keepingArrow_ = false;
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
    waitingForTouch_ = true;
    for (;;) {
        const auto& input = engine::input::Input::Current();
        if (input.GetMouseButtonDown(0) || input.touchCount() > 0) break;
        co_await engine::NextFrame{};
    }
    waitingForTouch_ = false;
    canGoNextEvent = true;
}

void TutorialEventFrame::ToggleButtonActivity(bool enabled) {
    for (const auto& ref : buttonsToDisable)
        if (auto* button = ref.Get()) button->SetIsEnabled(enabled);
}

void TutorialEventFrame::Initialize(TutorialDialogue* dialog, PointingArrow* arrow) {
    tutorialDialog = dialog;
    pointingArrow = arrow;
    if (arrow) arrow->standsAside = false;
    initialized = true;
}

void TutorialEventFrame::OnButtonPressed() { buttonPressed = true; }

TutorialEventFrame::Action TutorialEventFrame::Wait(float seconds) {
    return [this, seconds] { WaitForNextEvent(seconds); };
}
