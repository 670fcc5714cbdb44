#pragma once

#include "onboarding/framework/TutorialEventFrame.h"

// The step that shows the tutorial's skip button at its place in the sequence and ends at once.
class SkipButtonFrame : public TutorialEventFrame {
public:
    engine::Ref<engine::GameObject> tutorialSkipButton;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};
