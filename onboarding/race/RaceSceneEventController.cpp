/*
 * Decides as the race scene loads whether its tutorial plays. Awake reads the stored flag, then
 * marks the manager and sets the flag; Start asks the holder for its own record before starting
 * the event. Either check can remove the whole game object.
 */
#include "onboarding/race/RaceSceneEventController.h"

#include "onboarding/framework/TutorialEventHolder.h"

#include "racing/manager/RaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

void RaceSceneEventController::Awake() {
    auto& store = runtime().GetProtectedPrefs();
    // Read before the write below, or a first run would take itself for a repeat.
    if (store.GetBool(RACING_TUTORIAL_DIRTY_KEY)) {
        Destroy(&gameObject());
        return;
    }
    if (auto* manager = raceManager.Get()) manager->tutorialActive = true;
    store.SetBool(RACING_TUTORIAL_DIRTY_KEY, true);
}

void RaceSceneEventController::Start() {
    auto* holder = eventHolder.Get();
    if (!holder || holder->CheckIfEventIsDirty(EVENT_NAME)) {
        Destroy(&gameObject());
        return;
    }
    holder->StartEvent(EVENT_NAME);
    runtime().GetProtectedPrefs().SetBool(RACING_TUTORIAL_DIRTY_KEY, true);
}

void RaceSceneEventController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("eventHolder", eventHolder).Need("raceManager", raceManager);
}
