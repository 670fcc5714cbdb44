#pragma once

#include "mainscene/map/MainViewInteractable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend::MainScene {

class FarmInteractable;
class FarmUI;

// The ready-food icon over a farm plot: a tap collects the food of its slot into the stock
// and takes the icon away. The icon's template sets the food; the plot that made it sets
// the rest.
class FoodInteractable : public engine::Behaviour, public MainViewInteractable {
public:
    int foodID = 0;
    int SlotNum() const { return slotNum; }
    FarmInteractable* farmParent() const { return farmParent_.Get(); }

    void SetParentFarm(FarmInteractable& farm, int slotNum);
    void OnInteraction() override;

    void Awake() override;

private:
    int slotNum = 0;
    engine::Ref<FarmInteractable> farmParent_;
    engine::Ref<FarmUI> farmUI;
};

}
