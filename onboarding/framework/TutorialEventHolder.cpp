/*
 * Keeps a by-name index of the tutorial events under this object and writes a protected preference
 * for each event that completes. Awake fills the index, and the query methods look names up
 * through GetTutorialEvent, so an unknown name and an event that no longer exists both come back
 * as null and count as neither dirty nor complete. StartEvent ties a started event to
 * SaveEventData, which stores the result and drops the subscription.
 */
#include "onboarding/framework/TutorialEventHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/ProtectedStore.h"
#include "onboarding/framework/TutorialEvent.h"

void TutorialEventHolder::Awake() { InitializeTutorialEvents(); }

void TutorialEventHolder::InitializeTutorialEvents() {
    tutorialEvents.clear();
    for (auto* event : GetComponentsInChildren<TutorialEvent>()) {
        if (tutorialEvents.contains(event->uniqueEventName)) {
            engine::Log::Error("tutorial: a second event named '" + event->uniqueEventName + "' on '" + name() +
                               "' is left out");
            continue;
        }
        tutorialEvents.emplace(event->uniqueEventName, event);
    }
}

TutorialEvent* TutorialEventHolder::GetTutorialEvent(const std::string& eventName) {
    const auto found = tutorialEvents.find(eventName);
    return found == tutorialEvents.end() ? nullptr : found->second.Get();
}

TutorialEvent* TutorialEventHolder::StartEvent(const std::string& eventName) {
    auto* event = GetTutorialEvent(eventName);
    if (!event) {
        engine::Log::Warning("tutorial: no event named '" + eventName + "' to start");
        return nullptr;
    }
    engine::Ref<TutorialEventHolder> self(this);
    // Subscribing comes before StartEvent so that an event which completes while starting is still
    // recorded. The callback holds a Ref, not a bare pointer, and does nothing once the holder is
    // gone.
    saveSubscriptions_[eventName] = event->EventCompleted.Subscribe([self](TutorialEvent* sender) {
        if (auto* holder = self.Get()) holder->SaveEventData(sender);
    });
    event->StartEvent();
    return event;
}

void TutorialEventHolder::SaveEventData(TutorialEvent* sender) {
    if (!sender) return;
    runtime().GetProtectedPrefs().SetBool(dataKeyPrefix + sender->uniqueEventName, true);
    saveSubscriptions_.erase(sender->uniqueEventName);
}

bool TutorialEventHolder::CheckIfEventIsDirty(const std::string& eventName) {
    auto* event = GetTutorialEvent(eventName);
    return event && event->IsDirty();
}

bool TutorialEventHolder::GetEventCompletionStatus(const std::string& eventName) {
    auto* event = GetTutorialEvent(eventName);
    return event && event->IsComplete();
}

bool TutorialEventHolder::GetTutorialCompletionStatus() {
    // An entry whose event no longer exists counts as incomplete, so it keeps the whole tutorial
    // unfinished.
    for (const auto& [eventName, ref] : tutorialEvents)
        if (auto* event = ref.Get(); !event || !event->IsComplete()) return false;
    return true;
}

void TutorialEventHolder::CleanEvent() { runtime().GetProtectedPrefs().SetBool(dataKeyPrefix + DIRTY_KEY, false); }
