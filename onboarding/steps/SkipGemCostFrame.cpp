/*
 * Sees a bought horse's delivery through to its end. StartFrame notes which slot is being
 * delivered, and the countdown's handler later uses that slot to top up the horse's energy before
 * it ends the step.
 */
#include "onboarding/steps/SkipGemCostFrame.h"

#include "core/banks/EnergyBank.h"
#include "core/hub/OversightModel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/stables/StablesUI.h"
#include "ui/TimeDelayUI.h"

#include "engine/core/RequiredReferences.h"

void SkipGemCostFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    ToggleButtonActivity(false);
    if (auto* view = mainViewGUI.Get()) view->canShowStableBottomLeft = true;
    deliveredSlot = -1;
    auto* hub = oversightModel.Get();
    // Stops at the first slot in delivery: with slots 1 and 2 both under way, deliveredSlot
    // becomes 1. With none it stays -1 and no energy is given.
    if (auto* stables = hub ? hub->Model<QuillmoorGames::Stallwend::MainScene::StablesModel>() : nullptr)
        for (int slot = 0; slot < stables->GetOwnedStablesCount() && deliveredSlot < 0; ++slot)
            if (stables->IsHorseBeingAdded(slot)) deliveredSlot = slot;
    QueueMessageThenArrow(1.0f);
    if (auto* countdown = timeDelayUI.Get())
        ListenUntilEnd(countdown->TimeDelayFinished, [this] {
            GiveFirstRaceEnergy();
            EndFrame();
        });
    StartFrameEvents();
}

void SkipGemCostFrame::GiveFirstRaceEnergy() const {
    auto* hub = oversightModel.Get();
    if (!hub || deliveredSlot < 0) return;
    auto& energy = hub->EnergyBank();
    // Adds only the shortfall: if a race needs 5 and the horse has 2, it gets 3; a horse with 5 or
    // more is left alone.
    const int missing = hub->EnergyRequiredToRace() - energy.GetHorseEnergy(deliveredSlot);
    if (missing > 0) energy.AddEnergy(deliveredSlot, missing);
}

void SkipGemCostFrame::EndFrame() {
    // Tested before the base call, so a call on a step that is not running does not bring the
    // group in.
    if (!running()) return;
    StepFrame::EndFrame();
    if (auto* view = mainViewGUI.Get()) view->ShowStablesBottomLeftGroup(uiToExclude);
}

void SkipGemCostFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("timeDelayUI", timeDelayUI).Need("mainViewGUI", mainViewGUI).Need("stablesUI", stablesUI);
}
