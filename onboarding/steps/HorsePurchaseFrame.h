#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class MainViewGUICallerScript;
class StableController;
}

// In the horse shop: points at the add button of the first horse's card; ends when a bought
// horse starts its delivery. The stables' bottom-left panel stays shut meanwhile.
class HorsePurchaseFrame : public StepFrame {
public:
    // The shop names each card by its catalogue id: this is horse 0, the first of the grid. Its buy
    // button is reached through the card, which names the button after the horse as well.
    static constexpr const char* FIRST_HORSE_CARD = "BuyHorsePanel(Clone) 0";

    engine::Ref<engine::GameObject> HorsePurchaseGrid;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::StableController> stableController;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript> mainViewGUI;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
protected:
    // The first card's buy button, found again when the shop makes its cards anew.
    void FindArrowTarget() override;
};
