#pragma once

#include "core/common/IntIdEventArgs.h"
#include "mainscene/map/FarmPlot.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <string>

namespace engine::render {
class Camera;
}

namespace QuillmoorGames::Stallwend::MainScene {

class TimeDelay;

// A farm plot on the main map: what the farm panel shows of its farm, and the tap target that
// opens the panel on it (through the main view shell, found when tapped). The farm controller fills it when it builds the plot, and hangs the
// plot's one icon (the ready food to collect, or the food still growing) over it.
class FarmInteractable : public engine::Behaviour, public FarmPlot {
public:
    int FarmID = 0;
    bool IsUpgrading = false;
    bool CanUpgrade = false;
    int UpgradeCost = 0;
    engine::Ref<TimeDelay> UpgradingTimeDelay;
    int NumOfSlots = 1;
    bool CanAddSlot = false;
    int AddSlotCost = 0;
    std::array<int, 4> FoodInSlots{-1, -1, -1, -1};
    std::array<engine::Ref<TimeDelay>, 4> FoodTimeDelays;

    engine::Event<FarmInteractable&, const IntIdEventArgs&> OnFarmSelected; // ID = farm
    // Off while the tutorial keeps the plots closed.
    bool canInteract = true;

    // The plot's icon, once made: a ready food's or the growing one's.
    engine::GameObject* Icon() const { return icon.Get(); }

    int Level() const override { return level_; }
    void SetLevel(int level) { level_ = level; }
    void OnInteraction() override;

    void SetUpgradeCost(int cost);
    void SetAddSlotCost(int cost);
    void SetFoodSlots(const std::array<int, 4>& foodInSlots, const std::array<engine::Ref<TimeDelay>, 4>& timeDelays);
    void SetUpgrading(TimeDelay* timeDelay);
    void SetCurrentCollectable(const std::string& foodCollectable, engine::Transform& foodParent, int slotNum,
                               engine::render::Camera* mainViewCamera);
    void SetCurrentTimerIcon(const std::string& foodTimerPrefab, engine::Transform& foodParent, int foodID);

private:
    // Places an icon on the UI over this plot as the camera sees it.
    void PlaceOver(engine::GameObject& made, const engine::render::Camera* camera) const;

    int level_ = 1;
    engine::Ref<engine::GameObject> icon;
};

}
