#include "onboarding/intro/SkipButtonFrame.h"

#include "onboarding/intro/MainSceneEventController.h"

#include "engine/core/RequiredReferences.h"

// The engine starts the component once the step base has activated the step's object, so
// the button shows at the step's place in the sequence and the next step follows a frame on.
void SkipButtonFrame::Start() {
    if (!tutorialSkipButton)
        if (auto* controller = FindObjectOfType<MainSceneEventController>()) tutorialSkipButton = controller->tutorialSkipButton;
    if (auto* button = tutorialSkipButton.Get()) button->SetActive(true);
    EndFrame();
}

void SkipButtonFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("tutorialSkipButton", tutorialSkipButton);
}
