/*
 * Activates a list of widgets once the completion flag that MainSceneEventController writes to the
 * protected store reads true. Start serves a profile that finished the tutorial earlier; OnEnable
 * starts a polling routine for one that has not, and both paths end in EnableUIElements.
 */
#include "onboarding/intro/EnableAfterTutorial.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIWidget.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "ui/ButtonChecks.h"

namespace QuillmoorGames::Stallwend::MainScene {

bool EnableAfterTutorial::TutorialIsNotRunning() const {
    return runtime().GetProtectedPrefs().GetBool(MainSceneEventController::TUTORIAL_IS_COMPLETE_KEY, false);
}

void EnableAfterTutorial::EnableUIElements() {
    for (const auto& ref : uiElementsToEnable) {
        auto* widget = ref.Get();
        if (!widget) continue;
        // Cleared before activation, so the button is no longer held disabled when its object
        // appears; a widget without ButtonChecks is simply activated.
        if (auto* check = widget->GetComponent<ButtonChecks>()) check->disableButton = false;
        widget->gameObject().SetActive(true);
    }
}

void EnableAfterTutorial::Start() {
    if (TutorialIsNotRunning()) EnableUIElements();
}

void EnableAfterTutorial::OnEnable() {
    if (!TutorialIsNotRunning()) StartCoroutine(WaitForTutorial());
}

engine::Routine EnableAfterTutorial::WaitForTutorial() {
    while (!TutorialIsNotRunning()) co_await engine::WaitForSeconds{POLL_SECONDS};
    EnableUIElements();
}

void EnableAfterTutorial::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiElementsToEnable", uiElementsToEnable);
}

}
