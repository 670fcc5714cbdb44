#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

// In the quest log: only the race quest's go button stays usable, as in the quest-log steps,
// and the arrow points at it; that button starts the offline race; ends when the race scene is
// about to load.
class GoToRaceSceneFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<engine::GameObject> questGrid;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
protected:
    // The race quest's go button, the other go buttons switched off; again when the list makes
    // its rows anew.
    void FindArrowTarget() override;
};
