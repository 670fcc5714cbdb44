/*
 * Waits half a second, then looks up the first card's buy button and points the arrow at it, and
 * ends on the stable controller's horse-added event. The lookup is in FindArrowTarget, so the
 * queued action and a later search use the same path.
 */
#include "onboarding/steps/HorsePurchaseFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StableController.h"
#include "shop/horses/BuyHorsePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

void HorsePurchaseFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    // Stays false when this step ends; SkipGemCostFrame sets it true again as it starts.
    if (auto* view = mainViewGUI.Get()) view->canShowStableBottomLeft = false;
    Queue(Wait(0.5f));
    // Found when the arrow shows, not at the start: the shop may still be remaking its cards.
    Queue([this] {
        FindArrowTarget();
        PointArrowToTarget();
    });
    if (auto* stables = stableController.Get()) EndOn(stables->OnHorseAdded);
    StartFrameEvents();
}

void HorsePurchaseFrame::FindArrowTarget() {
    // A missing grid, card, panel or button leaves arrowTarget as it was rather than clearing it.
    if (auto* card = ChildAt(HorsePurchaseGrid.Get(), FIRST_HORSE_CARD))
        if (auto* panel = card->GetComponent<QuillmoorGames::Stallwend::MainScene::BuyHorsePanel>())
            if (auto* buy = panel->buyButton.Get()) arrowTarget = buy->gameObject();
}

void HorsePurchaseFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("HorsePurchaseGrid", HorsePurchaseGrid).Need("stableController", stableController)
        .Need("mainViewGUI", mainViewGUI);
}
