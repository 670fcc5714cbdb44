#pragma once

#include "onboarding/steps/StepFrame.h"

#include <vector>

namespace QuillmoorGames::Stallwend {
class OversightModel;
}
namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
class StablesUI;
class TimeDelayUI;
}

// The bought horse's delivery countdown: message and arrow at its gem skip; ends when the
// countdown finishes, by itself or skipped with gems. Then the stables' bottom-left group
// comes back (but the listed items). A delivered horse has no energy, and the next steps lead
// to its stable's "ride" button and into a race that needs a full bar: the countdown's end gives
// the tutorial's horse the energy its first race needs, so the player is not sent off to farm.
class SkipGemCostFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::TimeDelayUI> timeDelayUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::StablesUI> stablesUI;
    std::vector<engine::Ref<engine::GameObject>> uiToExclude;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;

    void StartFrame() override;
    void EndFrame() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

private:
    void GiveFirstRaceEnergy() const;

    // The stable slot whose delivery the step waits for; -1 when none is running.
    int deliveredSlot = -1;
};
