/*
 * Decides from stored flags at scene start what becomes of the main-scene tutorial, then carries
 * it to its end. Start subscribes to the tutorial event before acting on Decide, because a played,
 * forced or skipped completion is meant to come back through ChangeToGameMode, which stores the
 * new mode and raises the outgoing events. Without a main event, that method is called directly
 * with a null sender. completed_ limits the ending to one pass.
 */
#include "onboarding/intro/MainSceneEventController.h"

#include "core/flow/ProfileMode.h"
#include "core/hub/OversightModel.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "mainscene/follow/UIOverlayDisplayer.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventHolder.h"

using QuillmoorGames::Stallwend::OversightModel;
using QuillmoorGames::Stallwend::ProfileMode;
using QuillmoorGames::Stallwend::ProfileModeKey;
using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;

void MainSceneEventController::Awake() {
    if (!eventHolder) eventHolder = FindObjectOfType<TutorialEventHolder>();
    if (!oversightModel) oversightModel = FindObjectOfType<OversightModel>();
    if (!mainViewGUI) mainViewGUI = FindObjectOfType<MainViewGUICallerScript>();
}

// Each append wraps the earlier chain in a new closure: after adding A and then B, one call runs
// A, then B. An empty action is dropped, since calling an empty std::function throws.
void MainSceneEventController::AppendToTutorialSkipped(std::function<void()> action) {
    if (!action) return;
    TutorialSkipped = [before = std::move(TutorialSkipped), action = std::move(action)] {
        if (before) before();
        action();
    };
}

TutorialEvent* MainSceneEventController::MainEvent() {
    auto* holder = eventHolder.Get();
    return holder ? holder->GetTutorialEvent(MAIN_EVENT) : nullptr;
}

MainSceneEventController::Decision MainSceneEventController::Decide() {
    const auto mode = ProfileModeKey::Read(runtime().GetPrefs());
    // Only a stored Tutorial mode gets past the next test; Story and Game give Leave.
    if (mode) canStartTutorialOnLoad = *mode == ProfileMode::Tutorial;
    // Without a stage the profile is a first run about to play the intro: starting would wipe
    // its nameless profile, so the scene value cannot start it.
    if (!mode || !canStartTutorialOnLoad) return Decision::Leave;
    auto* holder = eventHolder.Get();
    auto& arrays = runtime().GetArrayPrefs();
    // Tested before the dirty check, so a partially complete profile is finished and not wiped,
    // even if its event is dirty.
    if ((holder && holder->GetTutorialCompletionStatus()) || arrays.GetBool(TUTORIAL_PARTIALLY_COMPLETE_KEY, false))
        return Decision::Complete;
    auto* event = MainEvent();
    // A missing player name alone is enough for a wipe, even when the event is untouched.
    if ((event && (event->IsComplete() || event->IsDirty())) || !arrays.GetBool(PLAYER_NAME_SET_KEY, false))
        return Decision::Wipe;
    return Decision::Start;
}

void MainSceneEventController::Start() {
    if (auto* button = tutorialSkipButton.Get()) button->SetActive(false);
    if (auto* event = MainEvent()) {
        // The handlers capture a Ref instead of this, so they can check that the controller still
        // exists before using it.
        engine::Ref<MainSceneEventController> self(this);
        completedSubscription_ = event->EventCompleted.Subscribe([self](TutorialEvent* sender) {
            if (auto* controller = self.Get()) controller->ChangeToGameMode(sender);
        });
        frameSubscription_ = event->FrameStarted.Subscribe([self](const std::string& eventName, int index) {
            if (auto* controller = self.Get()) controller->frameStarted_.Raise(eventName, index);
        });
    }
    switch (Decide()) {
    case Decision::Leave:
        // Dropped first, so a later completion of the event cannot write Game mode over a profile
        // that was to be left alone.
        completedSubscription_.Reset();
        RemoveSelf();
        return;
    case Decision::Complete:
        // The subscription stays in place here, unlike in Leave and Wipe, because the forced
        // completion has to reach ChangeToGameMode.
        if (auto* event = MainEvent())
            event->ForceComplete();
        else
            ChangeToGameMode(nullptr);
        RemoveSelf();
        return;
    case Decision::Wipe:
        completedSubscription_.Reset();
        if (auto* hub = oversightModel.Get())
            hub->RestartUnfinishedProfile();
        else
            engine::Log::Error("tutorial: a half-done first run needs a wipe, but the scene has no hub");
        return;
    case Decision::Start:
        if (auto* holder = eventHolder.Get()) holder->StartEvent(MAIN_EVENT);
        runtime().GetProtectedPrefs().SetBool(TUTORIAL_IS_DIRTY_KEY, true);
        return;
    }
}

void MainSceneEventController::RemoveSelf() {
    if (auto* button = tutorialSkipButton.Get()) Destroy(button);
    Destroy(&gameObject());
}

void MainSceneEventController::ChangeToGameMode(TutorialEvent* sender) {
    if (completed_) return;
    // Set before the events are raised, so a listener that calls back into this method or
    // SkipTutorial returns at once. The mode and flag are stored first too, so listeners already
    // read a finished tutorial.
    completed_ = true;
    ProfileModeKey::Write(runtime().GetPrefs(), ProfileMode::Game);
    runtime().GetProtectedPrefs().SetBool(TUTORIAL_IS_COMPLETE_KEY, true);
    if (auto* button = tutorialSkipButton.Get()) Destroy(button);
    TutorialComplete.Raise(sender);
    ended_.Raise();
    // A null sender reports false and an empty frame name, even when the ending came from a skip.
    reported_.Raise(sender && sender->forceCompleted, sender ? sender->activeFrameName : std::string());
}

void MainSceneEventController::SkipTutorial() {
    // A skip after completion must not repair the view or run the appended callbacks again.
    if (completed_) return;
    if (auto* event = MainEvent())
        event->ForceComplete();
    else
        ChangeToGameMode(nullptr);
    if (auto* button = tutorialSkipButton.Get()) Destroy(button);
    // Runs after the completion listeners and before TutorialSkipped, so the appended callbacks
    // find the view already repaired.
    RepairAfterSkip();
    if (TutorialSkipped) TutorialSkipped();
}

void MainSceneEventController::RepairScene() {
    if (auto* view = mainViewGUI.Get()) view->RepairGUI();
}

// A skip can come at any step, after earlier steps closed gates and hid groups that later
// steps would have opened again: leave the view as a "Game" profile finds it at scene start.
void MainSceneEventController::RepairAfterSkip() {
    auto* view = mainViewGUI.Get();
    if (!view) return;
    view->RepairGUI();
    view->canShowStableBottomLeft = true;
    if (auto* navigator = view->mainViewNavigator.Get()) {
        navigator->canStopDrag = true;
        navigator->canInteract = true;
    }
    if (auto* overlays = view->uiOverlayDisplayer.Get()) overlays->ShowUIOverlays();
    view->MoveInMainGroup();
    view->ShowCurrencyGroup();
}

void MainSceneEventController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("tutorialSkipButton", tutorialSkipButton);
}
