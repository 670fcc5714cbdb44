/*
 * Draws one farm plot at a time and turns the player's taps and drops into events or a controller
 * call. Show opens the panel and hands the plot to SetFarmToDisplay, which refreshes the header
 * and then picks the upgrading view or the normal view; the normal view rebuilds the slot row and
 * the food list from the plot's values at that moment. Nothing here watches the plot, so a later
 * change appears only when SetFarmToDisplay runs again. Collecting goes straight to the controller
 * instead of through an event alone, because its result decides whether food may fly.
 */
#include "mainscene/farms/FarmUI.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/FoodType.h"
#include "core/time/TimeDelay.h"
#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/levelup/LevelStars.h"
#include "ui/CollectController.h"
#include "ui/FoodStock.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragDropContainer.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Sprite names count from 1 while food ids count from 0: food 0 uses "food1" and food 4 uses
// "food5".
std::string FoodSprite(int foodID) { return "food" + std::to_string(foodID + 1); }

// An index past the last child gives null, so a template with fewer parts is filled as far as it
// goes.
engine::GameObject* Child(engine::GameObject& parent, int index) {
    return index < parent.transform().childCount() ? &parent.transform().GetChild(index)->gameObject() : nullptr;
}

void SetActive(engine::GameObject* part, bool active) {
    if (part) part->SetActive(active);
}

}

// Either lookup may find nothing. Later uses test the references: without a framework the panel
// still keeps its state and raises its events, but moves nothing.
void FarmUI::Awake() {
    collectController = FindObjectOfType<CollectController>();
    uiFramework = FindObjectOfType<UIFramework>();
}

void FarmUI::Start() {
    if (engine::GameObject* timer = UpgradeTimerObject()) UIFramework::DeactivateArray(*timer);
}

// --- open and close ---

void FarmUI::Show(FarmInteractable& farm) {
    // A second Show while open is ignored, even for another plot. To switch plots on an open
    // panel, call SetFarmToDisplay.
    if (showing_) return;
    if (UIFramework* framework = uiFramework.Get(); framework && framework->farm)
        framework->MoveIn(*framework->farm, UIFramework::standardMoveInDelay);
    // Open before the plot is shown, so that its groups come in with the panel.
    showing_ = true;
    SetFarmToDisplay(farm);
    // Raised last, so that listeners find the new plot in currentDisplayedFarm and the panel
    // already filled.
    FarmOpened.Raise(true);
}

void FarmUI::Hide() {
    // All groups are sent out without asking which view was up. The plot reference is kept, so the
    // last plot can still be read after closing.
    if (!showing_) return;
    MoveOut(upgradeFarmGroup);
    MoveOut(foodSlotsGroup);
    if (engine::GameObject* timer = UpgradeTimerObject()) MoveOut(engine::Ref<engine::GameObject>(timer));
    if (UIFramework* framework = uiFramework.Get()) MoveOut(framework->farm);
    // Cleared before the event, so a listener that asks showing() is told the panel is closed and
    // can open it again at once.
    showing_ = false;
    FarmOpened.Raise(false);
}

// --- the plot shown ---

void FarmUI::SetFarmToDisplay(FarmInteractable& farm) {
    // Set first, because each update below fetches the plot from this reference instead of taking
    // it as a parameter.
    currentDisplayedFarm_ = &farm;
    UpdateFarmHeader();
    if (farm.IsUpgrading)
        ShowUpgradingView();
    else
        ShowNormalView();
}

void FarmUI::UpdateFarmHeader() {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    if (!farm) return;
    if (auto* header = farmHeader.Get())
        header->SetTextFromTerm(FARM_LEVEL_PARAM, std::to_string(farm->Level()), FARM_LEVEL_TERM);
    if (auto* stars = levelStars.Get()) stars->SetNumberOfStars(farm->Level());
}

// Binds the timer display to the plot's own delay before it moves in. Slots and foods are not
// refreshed, as their group leaves the screen; ShowNormalView rebuilds them when it next runs.
void FarmUI::ShowUpgradingView() {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    if (auto* timer = upgradingTimeDelay.Get(); timer && farm) timer->SetTimeDelay(farm->UpgradingTimeDelay.Get());
    if (engine::GameObject* timer = UpgradeTimerObject()) MoveIn(engine::Ref<engine::GameObject>(timer));
    MoveOut(upgradeFarmGroup);
    MoveOut(foodSlotsGroup);
}

// Slots and foods are brought up to date before their group moves in. The upgrade group is moved
// out when the plot cannot upgrade, since the plot shown before may have left it on screen.
void FarmUI::ShowNormalView() {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    if (!farm) return;
    UpdateFarmSlots();
    UpdateAvailableFoodTypes();
    if (farm->CanUpgrade) {
        if (auto* label = upgradeCost.Get()) label->SetText(std::to_string(farm->UpgradeCost));
        MoveIn(upgradeFarmGroup);
    } else {
        MoveOut(upgradeFarmGroup);
    }
    MoveIn(foodSlotsGroup);
    if (engine::GameObject* timer = UpgradeTimerObject()) MoveOut(engine::Ref<engine::GameObject>(timer));
}

// Rebuilds the whole row: the old children go, one object is made for each usable slot, and the
// add-slot button comes last if the plot offers one. A farm with 2 slots that can take another
// gets AvailSlot1(Clone), AvailSlot2(Clone) and then the button.
void FarmUI::UpdateFarmSlots() {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    engine::Transform* grid = availableSlotsParent.Get();
    if (!farm || !grid) return;
    // Detached at once, so that the new slots take their places from 0 and keep their names.
    while (grid->childCount() > 0) {
        engine::GameObject& old = grid->GetChild(0)->gameObject();
        // Detaching is what lowers childCount, so child 0 is a different object on each pass and
        // the loop comes to an end.
        old.transform().SetParent(nullptr);
        Destroy(&old);
    }
    auto& templates = runtime().GetTemplates();
    // FillSlot indexes the plot's per-slot arrays with i, so the loop also stops at
    // MAX_SLOTS_PER_FARM (4), whatever NumOfSlots says.
    for (int i = 0; i < farm->NumOfSlots && i < FarmModel::MAX_SLOTS_PER_FARM; ++i)
        if (engine::GameObject* slot = templates.Instantiate(foodSlotPrefab, grid)) {
            slot->name = SlotObjectName(i);
            FillSlot(*slot, i);
        }
    if (farm->CanAddSlot) {
        engine::GameObject* made = templates.Instantiate(addSlotPrefab, grid);
        if (auto* button = made ? made->GetComponent<engine::ui::UIButton>() : nullptr) {
            // Handlers that came with the template are dropped, so that one tap asks for one slot.
            button->onClick.Clear();
            button->onClick.Add(*this, &FarmUI::AddSlotToFarm);
            // The price is the button's first child. A localized label gets the term with the gems
            // filled in; a plain label gets the bare number.
            if (engine::GameObject* price = Child(*made, 0)) {
                const std::string gems = std::to_string(farm->AddSlotCost);
                if (auto* term = price->GetComponent<DynamicLocalizedUILabel>())
                    term->SetTextFromTerm(ADD_SLOT_PRICE_PARAM, gems, ADD_SLOT_TERM);
                else if (auto* label = price->GetComponent<engine::ui::UILabel>())
                    label->SetText(gems);
            }
            // Raised on each rebuild that makes a button, because the button is then a new object
            // and the former one has been destroyed.
            SlotButtonAdded.Raise(*button);
        }
    }
    // Laid out once all children are in, the add-slot button included.
    if (auto* layout = grid->GetComponent<engine::ui::UIGrid>()) layout->Reposition();
}

std::string FarmUI::SlotObjectName(int slotNum) { return "AvailSlot" + std::to_string(slotNum + 1) + "(Clone)"; }

// Two values tell three states apart: food with a delay is growing, no food is empty, and food
// without a delay is ready. Each branch sets all four parts, so the result does not depend on how
// the template was saved. Food 2 shows "food3_timer" while it grows and "food3" once its delay is
// gone. The caller must have checked that a plot is on display and that slotNum is in range.
void FarmUI::FillSlot(engine::GameObject& slot, int slotNum) {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    const int food = farm->FoodInSlots[static_cast<std::size_t>(slotNum)];
    TimeDelay* growing = farm->FoodTimeDelays[static_cast<std::size_t>(slotNum)].Get();
    engine::GameObject* empty = Child(slot, SLOT_EMPTY_MARKER);
    engine::GameObject* icon = Child(slot, SLOT_FOOD_ICON);
    engine::GameObject* timer = Child(slot, SLOT_TIMER);
    engine::GameObject* ready = Child(slot, SLOT_READY_GROUP);
    auto* sprite = icon ? icon->GetComponent<engine::ui::UISprite>() : nullptr;
    // Only an empty slot takes food: a growing or ready one is no drop zone.
    if (auto* zone = slot.GetComponent<engine::ui::UIDragDropContainer>())
        zone->SetEnabled(food == FarmModel::FARM_SLOT_EMPTY);
    if (food != FarmModel::FARM_SLOT_EMPTY && growing) {
        if (sprite) sprite->spriteName = FoodSprite(food) + "_timer";
        SetActive(icon, true);
        if (auto* display = timer ? timer->GetComponent<TimeDelayUI>() : nullptr) display->SetTimeDelay(growing);
        SetActive(timer, true);
        SetActive(ready, false);
        SetActive(empty, false);
    } else if (food == FarmModel::FARM_SLOT_EMPTY) {
        SetActive(timer, false);
        SetActive(ready, false);
        SetActive(empty, true);
        SetActive(icon, false);
    } else {
        if (sprite) sprite->spriteName = FoodSprite(food);
        SetActive(icon, true);
        SetActive(ready, true);
        SetActive(timer, false);
        SetActive(empty, false);
        engine::GameObject* collect = ready ? Child(*ready, 0) : nullptr;
        if (auto* button = collect ? collect->GetComponent<engine::ui::UIButton>() : nullptr) {
            // The handler outlives this call, so it holds references it can test and plain copies.
            // The farm's id is copied because the panel may show another plot by the time of the
            // tap.
            const engine::Ref<FarmUI> self(this);
            const engine::Ref<engine::GameObject> from(icon ? icon : &slot);
            const int farmID = farm->FarmID;
            button->onClick.Clear();
            button->onClick.Add([self, from, farmID, slotNum, food] {
                // The position is read at the tap, since the grid places the slots only after they
                // have been filled.
                if (self && from) self->CollectFoodInSlot(farmID, slotNum, food, from->transform().position(), true);
            });
        }
    }
}

// Foods are matched to their required levels by child order. With the default levels 1 to 5, a
// level 3 farm enables the first three foods and disables the others.
void FarmUI::UpdateAvailableFoodTypes() {
    FarmInteractable* farm = currentDisplayedFarm_.Get();
    engine::Transform* foods = foodTypesParent.Get();
    if (!farm || !foods) return;
    for (int i = 0; i < foods->childCount() && i < NumFoodTypes; ++i) {
        auto* item = foods->GetChild(i)->GetComponent<FoodDragDropItem>();
        if (!item) continue;
        if (farm->Level() < foodTypeFarmLevelReq[static_cast<std::size_t>(i)])
            item->DisableFood();
        else
            item->EnableFood();
    }
}

// Costs go to the foods by child order, and the shorter of the two lists ends the loop. A child
// without a drag item is skipped but still uses up its index.
void FarmUI::SetFoodCosts(const std::vector<int>& foodCosts) {
    engine::Transform* foods = foodTypesParent.Get();
    if (!foods) return;
    for (int i = 0; i < foods->childCount() && i < static_cast<int>(foodCosts.size()); ++i)
        if (auto* item = foods->GetChild(i)->GetComponent<FoodDragDropItem>())
            item->SetFoodCost(foodCosts[static_cast<std::size_t>(i)]);
}

void FarmUI::SetFarmController(FarmController& controller) { farmController = &controller; }

// A list shorter than five leaves the remaining levels as they were. The foods are not redrawn
// here, so new levels take effect at the next normal view.
void FarmUI::SetFoodTypesFarmLevelRequired(const std::vector<int>& levelReqs) {
    for (std::size_t i = 0; i < foodTypeFarmLevelReq.size() && i < levelReqs.size(); ++i)
        foodTypeFarmLevelReq[i] = levelReqs[i];
}

// --- the player's requests ---

void FarmUI::UpgradeFarmLevel() {
    if (FarmInteractable* farm = currentDisplayedFarm_.Get()) OnUpgradeFarm.Raise(*this, IntIdEventArgs(farm->FarmID));
}

void FarmUI::AddSlotToFarm() {
    if (FarmInteractable* farm = currentDisplayedFarm_.Get()) OnAddFarmSlot.Raise(*this, IntIdEventArgs(farm->FarmID));
}

// The farm is the one on display, so a drop has to name only its food and slot.
void FarmUI::AddFoodToSlot(int foodID, int slotNum) {
    if (FarmInteractable* farm = currentDisplayedFarm_.Get())
        OnAddFoodToSlot.Raise(*this, FarmFoodEventArgs(farm->FarmID, slotNum, foodID));
}

void FarmUI::CollectFoodInSlot(int farmID, int slotNum, int foodID, engine::Vector3 collectStartPos, bool farmUIOpen) {
    // The button or icon tapped may have been made some time ago, so the slot is checked again
    // now; a second tap after the slot was emptied ends here. Passing also proves that foodID is a
    // real food, which the index into foodBanks below relies on.
    if (!HoldsReadyFood(farmID, slotNum, foodID)) {
        engine::Log::Warning("FarmUI: farm " + std::to_string(farmID) + " slot " + std::to_string(slotNum) +
                             " holds no ready food " + std::to_string(foodID) + " to collect");
        return;
    }
    // The slot is emptied and the food set flying in one step: food never flies from a slot
    // that keeps it, nor leaves a slot without flying.
    const FarmFoodEventArgs collected(farmID, slotNum, foodID);
    FarmController* farms = farmController.Get();
    if (!farms || !farms->CollectFoodInSlot(collected)) return;
    OnCollectFoodInSlot.Raise(*this, collected);
    UIFramework* framework = uiFramework.Get();
    // The farm comes from the caller and not from the plot on display, since a map icon can be
    // tapped with the panel closed. If the chosen counter is missing, the target falls back to the
    // start position, so the food is still handed over.
    engine::Transform* counter = farmUIOpen ? foodBanks[static_cast<std::size_t>(foodID)].Get()
                                 : framework && framework->foodBank ? &framework->foodBank->transform()
                                                                    : nullptr;
    const engine::Vector3 target = counter ? counter->position() : collectStartPos;
    // The slot is already empty at this point, so without a flight controller the unit is put into
    // the stock directly; otherwise it would be lost.
    if (CollectController* flights = collectController.Get()) {
        flights->AddFoodToBank(static_cast<FoodType>(foodID), 1, collectStartPos, target, false);
    } else if (auto* hub = FindObjectOfType<OversightModel>()) {
        if (auto* stock = hub->Model<FoodStock>()) stock->AddFood(static_cast<FoodType>(foodID), 1);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(claimFoodSound);
}

// --- helpers ---

bool FarmUI::HoldsReadyFood(int farmID, int slotNum, int foodID) const {
    // The model itself is asked, not the plot on display. IsUsableSlot has to pass before the slot
    // id is worked out, because an out-of-range slot would land in another farm: farm 1, slot 4
    // gives 4 + 1 * 4 = 8, which is slot 0 of farm 2.
    if (!IsFoodType(foodID)) return false;
    const auto* hub = FindObjectOfType<OversightModel>();
    const FarmModel* model = hub ? hub->Model<FarmModel>() : nullptr;
    if (!model || !model->IsUsableSlot(farmID, slotNum)) return false;
    const int i = FarmModel::GetFoodSlotID(farmID, slotNum);
    return model->SlotIsReady(i) && model->GetFoodInSlot(i) == foodID;
}

// SetFarmToDisplay may refresh a closed panel, and the showing_ test keeps its groups off the
// screen then. MoveOut has no such test, as leaving is right in either state.
void FarmUI::MoveIn(const engine::Ref<engine::GameObject>& group) const {
    UIFramework* framework = uiFramework.Get();
    if (showing_ && framework && group) framework->MoveIn(*group, UIFramework::standardMoveInDelay);
}

void FarmUI::MoveOut(const engine::Ref<engine::GameObject>& group) const {
    if (UIFramework* framework = uiFramework.Get(); framework && group) framework->MoveOut(*group);
}

// The timer display's own object is what moves in and out, so null here means that no display is
// set.
engine::GameObject* FarmUI::UpgradeTimerObject() const {
    TimeDelayUI* timer = upgradingTimeDelay.Get();
    return timer ? &timer->gameObject() : nullptr;
}

// Names every field that is set in the scene, so a new one in the header belongs here too.
void FarmUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedItems("upgradeFarmGroup", upgradeFarmGroup).Need("upgradingTimeDelay", upgradingTimeDelay)
        .Need("farmHeader", farmHeader).Need("levelStars", levelStars).Need("upgradeCost", upgradeCost)
        .NeedItems("foodSlotsGroup", foodSlotsGroup).Need("availableSlotsParent", availableSlotsParent)
        .Need("foodTypesParent", foodTypesParent).Need("foodBanks", foodBanks)
        .NeedTemplate("foodSlotPrefab", foodSlotPrefab).NeedTemplate("addSlotPrefab", addSlotPrefab)
        .Need("claimFoodSound", claimFoodSound);
}

}
