#pragma once

#include "onboarding/steps/StepFrame.h"

namespace engine::ui {
class UIButton;
}
namespace RacingScripts {
class RaceManager;
class RacingViewGUICallerScript;
class StateRaceComplete;
}

// After the finish: the results stay up and, once the board with the place and rewards has stood
// 2 s and the notice of the quest the race completed has come over it, the arrow points at the
// notice's claim; ends on the claim, which takes the player home. With no claim on offer by then
// the step ends and the results count down as after any race.
class RaceCompleteFrame : public StepFrame {
public:
    static constexpr float CLAIM_WAIT = 2.0f;

    engine::Ref<RacingScripts::RaceManager> raceManager;
    engine::Ref<RacingScripts::StateRaceComplete> stateRaceComplete;
    engine::Ref<RacingScripts::RacingViewGUICallerScript> raceViewGUI;
    engine::Ref<engine::ui::UIButton> claimQuestButton;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void OnRaceFinished();
    void OfferClaim();
};
