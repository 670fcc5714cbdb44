/*
 * Carries a farm plot's side of the main map: it takes the values the farm panel reads, answers a
 * tap and hangs an icon over the plot. The setters only record what they are given. A tap raises
 * OnFarmSelected and then asks the view shell for the panel. Both icon methods build a template
 * under the given UI parent, keep it as the plot's icon and share PlaceOver for its first
 * position, then hand the plot's transform to its OverlayIcon, if it has one.
 */
#include "mainscene/farms/FarmInteractable.h"

#include "core/time/TimeDelay.h"
#include "mainscene/farms/FarmViewShell.h"
#include "mainscene/farms/FoodInteractable.h"
#include "mainscene/follow/OverlayIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Icons over the plots sit below the panels.
constexpr int kIconDepth = -5;

}

void FarmInteractable::OnInteraction() {
    if (!canInteract) return;
    // The event goes out before the panel is opened, so its listeners have already handled the
    // choice of farm when the shell shows it.
    OnFarmSelected.Raise(*this, IntIdEventArgs(FarmID));
    if (auto* shell = engine::Object::FindObjectOfType<FarmViewShell>()) shell->ShowFarmUI(*this);
}

void FarmInteractable::SetUpgradeCost(int cost) {
    CanUpgrade = true;
    UpgradeCost = cost;
}

void FarmInteractable::SetAddSlotCost(int cost) {
    CanAddSlot = true;
    AddSlotCost = cost;
}

void FarmInteractable::SetFoodSlots(const std::array<int, 4>& foodInSlots,
                                    const std::array<engine::Ref<TimeDelay>, 4>& timeDelays) {
    FoodInSlots = foodInSlots;
    FoodTimeDelays = timeDelays;
}

void FarmInteractable::SetUpgrading(TimeDelay* timeDelay) {
    IsUpgrading = true;
    UpgradingTimeDelay = timeDelay;
}

void FarmInteractable::SetCurrentCollectable(const std::string& foodCollectable, engine::Transform& foodParent,
                                             int slotNum, engine::render::Camera* mainViewCamera) {
    engine::GameObject* made = runtime().GetTemplates().Instantiate(foodCollectable, &foodParent);
    // With no object made, the plot keeps the icon reference it had.
    if (!made) return;
    icon = made;
    PlaceOver(*made, mainViewCamera);
    if (auto* food = made->GetComponent<FoodInteractable>()) food->SetParentFarm(*this, slotNum);
    if (auto* overlay = made->GetComponent<OverlayIcon>()) overlay->SetTargetTransform(&transform());
}

void FarmInteractable::SetCurrentTimerIcon(const std::string& foodTimerPrefab, engine::Transform& foodParent,
                                           int foodID) {
    engine::GameObject* made = runtime().GetTemplates().Instantiate(foodTimerPrefab, &foodParent);
    if (!made) return;
    icon = made;
    // Sprite names count foods from one while food ids start at zero: food 0 shows "food1_timer".
    if (auto* sprite = made->GetComponent<engine::ui::UISprite>())
        sprite->spriteName = "food" + std::to_string(foodID + 1) + "_timer";
    // Uses the main camera, whereas SetCurrentCollectable is handed its camera by the caller.
    PlaceOver(*made, engine::render::Camera::main());
    if (auto* overlay = made->GetComponent<OverlayIcon>()) overlay->SetTargetTransform(&transform());
}

void FarmInteractable::PlaceOver(engine::GameObject& made, const engine::render::Camera* camera) const {
    if (auto* sprite = made.GetComponent<engine::ui::UISprite>()) sprite->depth = kIconDepth;
    const engine::ui::UICamera* ui = engine::ui::UICamera::Current();
    // Without a map camera or a UI camera the icon stays where its template put it, though its
    // depth is already set.
    if (!camera || !ui) return;
    made.transform().SetPosition(ui->WorldToUIPoint(
        transform().position(), [camera](engine::Vector3 world) { return camera->WorldToScreenPoint(world); }));
    // The projected point can carry a z of its own; zeroing it locally puts the icon in its
    // parent's plane.
    engine::Vector3 local = made.transform().localPosition();
    local.z = 0;
    made.transform().SetLocalPosition(local);
}

}
