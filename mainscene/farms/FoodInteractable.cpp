/*
 * Passes a tap on a ready-food icon to the farm panel, with its farm, slot, food and position, and
 * then removes the icon.
 */
#include "mainscene/farms/FoodInteractable.h"

#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmUI.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FoodInteractable::Awake() { farmUI = FindObjectOfType<FarmUI>(); }

void FoodInteractable::SetParentFarm(FarmInteractable& farm, int slot) {
    farmParent_ = &farm;
    slotNum = slot;
}

void FoodInteractable::OnInteraction() {
    FarmInteractable* farm = farmParent_.Get();
    FarmUI* ui = farmUI.Get();
    // Without a plot or a panel the tap does nothing.
    if (!farm || !ui) return;
    ui->CollectFoodInSlot(farm->FarmID, slotNum, foodID, transform().position(), false);
    Destroy(&gameObject());
}

}
