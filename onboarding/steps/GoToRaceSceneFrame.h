#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

// In the quest log: points at the go button of the race quest, which starts the offline race;
// ends when the race scene is about to load.
class GoToRaceSceneFrame : public StepFrame {
public:
    static constexpr float MESSAGE_WAIT = 3.5f;

    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<engine::GameObject> questGrid;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void FindRaceGoButton();
};
