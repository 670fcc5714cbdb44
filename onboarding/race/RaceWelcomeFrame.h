#pragma once

#include "onboarding/steps/StepFrame.h"

namespace RacingScripts {
class StateRaceCountdown;
}

// Greets the player before the race; ends when the countdown begins.
class RaceWelcomeFrame : public StepFrame {
public:
    engine::Ref<RacingScripts::StateRaceCountdown> countdownState;

    void StartFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};
