/*
 * Passes a food dropped on a farm slot to the farm panel, numbered by the slot's sibling index as
 * read in Awake.
 */
#include "mainscene/feeding/FoodSlotDragDropContainer.h"

#include "mainscene/farms/FarmUI.h"

#include "engine/core/Transform.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FoodSlotDragDropContainer::Awake() {
    farmUI = FindObjectOfType<FarmUI>();
    slotNum_ = transform().GetSiblingIndex();
}

void FoodSlotDragDropContainer::FoodAddedToSlot(int foodID) {
    if (FarmUI* ui = farmUI.Get()) ui->AddFoodToSlot(foodID, slotNum_);
}

}
