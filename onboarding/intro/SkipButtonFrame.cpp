#include "onboarding/intro/SkipButtonFrame.h"

// The engine starts the component once the step base has activated the step's object, so
// the button shows at the step's place in the sequence and the next step follows a frame on.
void SkipButtonFrame::Start() {
    if (auto* button = tutorialSkipButton.Get()) button->SetActive(true);
    EndFrame();
}
