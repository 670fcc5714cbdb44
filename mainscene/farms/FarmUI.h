#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/sound/SoundManager.h"
#include "mainscene/farms/FarmFoodEventArgs.h"
#include "mainscene/farms/FarmPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;

namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class CollectController;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FarmController;
class FarmInteractable;
class LevelStars;
class TimeDelayUI;

// The farm panel over the main map, open on one plot: the farm's level and stars, its upgrade
// button with the price (or the running upgrade's timer), its food slots (empty, growing with
// a timer, or ready with a collect button) with the button that buys another slot, and the
// five foods, of which those the farm's level allows can be dragged onto an empty slot. It
// changes no farm itself: it raises what the player asked for, which the farm controller
// carries out, and has the controller collect a ready food, which it then flies into a counter.
class FarmUI : public engine::Behaviour, public FarmPanel {
public:
    static constexpr const char* FARM_LEVEL_TERM = "FarmLevel";
    static constexpr const char* FARM_LEVEL_PARAM = "FARMLEVEL";
    // A slot's children, in order.
    static constexpr int SLOT_EMPTY_MARKER = 0, SLOT_FOOD_ICON = 1, SLOT_TIMER = 2, SLOT_READY_GROUP = 3;
    // What the add-slot button says it buys, with its price in gems.
    static constexpr const char* ADD_SLOT_TERM = "Farm_AddSlot";
    static constexpr const char* ADD_SLOT_PRICE_PARAM = "GEMS";

    // The object name of slot slotNum (from 0) in the grid: "AvailSlot1(Clone)" for the first,
    // as the tutorial finds it, and a number of its own for each further slot, so that a drop
    // names the slot it lands on.
    static std::string SlotObjectName(int slotNum);

    // Set in the scene.
    engine::Ref<engine::GameObject> upgradeFarmGroup;
    engine::Ref<TimeDelayUI> upgradingTimeDelay;
    engine::Ref<DynamicLocalizedUILabel> farmHeader;
    engine::Ref<LevelStars> levelStars;
    engine::Ref<engine::ui::UILabel> upgradeCost;
    engine::Ref<engine::GameObject> foodSlotsGroup;
    engine::Ref<engine::Transform> availableSlotsParent;
    engine::Ref<engine::Transform> foodTypesParent;
    std::array<engine::Ref<engine::Transform>, 5> foodBanks;
    std::string foodSlotPrefab;
    std::string addSlotPrefab;
    Clip claimFoodSound;

    engine::Event<FarmUI&, const IntIdEventArgs&> OnUpgradeFarm; // ID = farm
    engine::Event<FarmUI&, const IntIdEventArgs&> OnAddFarmSlot;
    engine::Event<FarmUI&, const FarmFoodEventArgs&> OnAddFoodToSlot;
    // Raised once the controller has collected the food, before it flies.
    engine::Event<FarmUI&, const FarmFoodEventArgs&> OnCollectFoodInSlot;
    engine::Event<engine::ui::UIButton&> SlotButtonAdded;
    // True when the panel opens, false when it closes.
    engine::Event<bool> FarmOpened;

    bool showing() const { return showing_; }
    FarmInteractable* currentDisplayedFarm() const { return currentDisplayedFarm_.Get(); }

    void Show(FarmInteractable& farm) override;
    void Hide() override;
    // Shows a plot's state, open or not.
    void SetFarmToDisplay(FarmInteractable& farm);
    void SetFoodCosts(const std::vector<int>& foodCosts);
    void SetFoodTypesFarmLevelRequired(const std::vector<int>& levelReqs);
    // The controller that carries out the panel's requests, set by it when it wakes.
    void SetFarmController(FarmController& controller);

    void UpgradeFarmLevel();
    void AddSlotToFarm();
    void AddFoodToSlot(int foodID, int slotNum);
    // Collects a ready food: from the panel's own slot (farmUIOpen) it flies to the panel's
    // counter of that food, from the icon over the plot to the main food counter. A slot that
    // does not hold that food ready gives nothing.
    void CollectFoodInSlot(int farmID, int slotNum, int foodID, engine::Vector3 collectStartPos, bool farmUIOpen);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void UpdateFarmHeader();
    void ShowUpgradingView();
    void ShowNormalView();
    void UpdateFarmSlots();
    void FillSlot(engine::GameObject& slot, int slotNum);
    void UpdateAvailableFoodTypes();
    void MoveIn(const engine::Ref<engine::GameObject>& group) const;
    void MoveOut(const engine::Ref<engine::GameObject>& group) const;
    engine::GameObject* UpgradeTimerObject() const;
    // The slot still holds that food, ready.
    bool HoldsReadyFood(int farmID, int slotNum, int foodID) const;

    std::array<int, 5> foodTypeFarmLevelReq{1, 2, 3, 4, 5};
    bool showing_ = false;
    engine::Ref<FarmInteractable> currentDisplayedFarm_;
    engine::Ref<CollectController> collectController;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<FarmController> farmController;
};

}
