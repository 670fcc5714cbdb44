/*
 * Runs a list of tutorial steps one at a time. Starting a step hands it the dialogue and arrow,
 * subscribes to its end and activates it; when the step raises FrameEnded, the handler starts the
 * next, and running past the last completes the event. The begun and completed flags go to the
 * protected store, so they can be read back in a later session.
 */
#include "onboarding/framework/TutorialEvent.h"

#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIWidget.h"
#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEventFrame.h"
#include "ui/tutorial/TutorialDialogue.h"

void TutorialEvent::Awake() {
    if (!pointingArrowPrefab.empty()) {
        auto* parent = UICanvas ? &UICanvas->transform() : nullptr;
        if (auto* made = Instantiate(pointingArrowPrefab, parent)) {
            for (auto* widget : made->GetComponentsInChildren<engine::ui::UIWidget>(true)) widget->depth = ARROW_DEPTH;
            pointingArrow = made->GetComponent<PointingArrow>();
        }
        if (!pointingArrow) engine::Log::Error("tutorial event " + uniqueEventName + ": no arrow from the template '" +
                                               pointingArrowPrefab + "'");
    }
    activeFrameName = runtime().GetProtectedPrefs().GetString(LAST_ACTIVE_FRAME_KEY, "");
    dataKeyPrefix = uniqueEventName + KEY_STEM;
}

// The name is saved only while a step runs, so quitting between steps leaves the earlier stored
// name, which Awake reads back.
void TutorialEvent::OnApplicationQuit() {
    auto* frame = activeFrame.Get();
    if (frame && frame->running()) runtime().GetProtectedPrefs().SetString(LAST_ACTIVE_FRAME_KEY, activeFrameName);
}

// The begun flag is stored before the first step, so an event broken off midway still counts as
// begun. With no steps, the event completes inside this call.
void TutorialEvent::StartEvent() {
    isDirty = true;
    StoreFlag(DIRTY_KEY, true);
    StartNextFrame();
    eventStarted = true;
}

void TutorialEvent::StartNextFrame() {
    // The index starts at -1, so the first call gives step 0; with three steps, the call that
    // makes it 3 completes the event.
    ++currentFrameIndex;
    if (currentFrameIndex >= static_cast<int>(tutorialEventFrames.size())) {
        CompleteEvent();
        return;
    }
    StartFrameAt(currentFrameIndex);
}

void TutorialEvent::StartFromFrame(int frameIndex) {
    if (frameIndex < 0 || frameIndex >= static_cast<int>(tutorialEventFrames.size())) return;
    currentFrameIndex = frameIndex;
    StartFrameAt(frameIndex);
}

void TutorialEvent::StartEventFromFrame(int frameIndex) {
    StartFromFrame(frameIndex);
    eventStarted = true;
}

void TutorialEvent::StartFrameAt(int frameIndex) {
    auto* frame = tutorialEventFrames[static_cast<std::size_t>(frameIndex)].Get();
    if (!frame) {
        // A step the scene lost cannot end, so the event would stall on it.
        engine::Log::Error("tutorial event " + uniqueEventName + ": step " + std::to_string(frameIndex) +
                           " is missing; going on with the next");
        StartNextFrame();
        return;
    }
    activeFrame = frame;
    activeFrameName = frame->name();
    // StartFrame does nothing on a step that was not initialized, so this must come first.
    frame->Initialize(tutorialDialogue.Get(), pointingArrow.Get());
    engine::Ref<TutorialEvent> self(this);
    // Subscribed before StartFrame because a step may end inside it, and that end would otherwise
    // be missed and stall the event.
    activeFrameEnded_ = frame->FrameEnded.Subscribe([self] {
        if (auto* event = self.Get()) event->StartNextFrame();
    });
    frame->StartFrame();
    FrameStarted.Raise(uniqueEventName, currentFrameIndex);
}

void TutorialEvent::CompleteEvent() {
    isComplete = true;
    StoreFlag(COMPLETE_KEY, true);
    EventCompleted.Raise(this);
}

void TutorialEvent::ForceComplete() {
    if (auto* frame = activeFrame.Get(); frame && frame->running()) {
        // EndFrame raises FrameEnded, so the subscription must go first or the next step would
        // start.
        activeFrameEnded_.Reset();
        frame->EndFrame();
    }
    forceCompleted = true;
    CompleteEvent();
}

bool TutorialEvent::IsDirty() {
    // The stored flag overwrites the field, so a value set only through SetIsDirty is lost here.
    isDirty = StoredFlag(DIRTY_KEY);
    return isDirty;
}

bool TutorialEvent::IsComplete() const { return StoredFlag(COMPLETE_KEY); }

void TutorialEvent::StoreFlag(const char* name, bool value) {
    runtime().GetProtectedPrefs().SetBool(uniqueEventName + KEY_STEM + name, value);
}

// A flag that was never stored reads as false.
bool TutorialEvent::StoredFlag(const char* name) const {
    return runtime().GetProtectedPrefs().GetBool(uniqueEventName + KEY_STEM + name, false);
}

void TutorialEvent::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("tutorialEventFrames", tutorialEventFrames);
}
