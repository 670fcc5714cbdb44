#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/time/TimeDelayActionData.h"
#include "core/time/TimerEventArgs.h"
#include "mainscene/farms/FarmFoodEventArgs.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Camera;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FarmInteractable;
class FarmModel;
class FarmUI;
class TimeDelay;

// The farms in the main scene's world, on the hub's object: one plot per farm the player has,
// each with at most one icon over it (ready food to collect wins over food still growing),
// one timer object per running upgrade and per growing slot, which it ends, and the farm
// panel's requests passed on to the model.
class FarmController : public engine::Behaviour {
public:
    static constexpr const char* UPGRADING_TERM = "Upgrading Farm";

    // Set in the scene: the four farm places and the four icon places (UI), in farm order;
    // the plot template of each level (index level - 1), the ready-food icon of each food, the
    // growing-food icon, the map camera, and the timer template with its parent.
    engine::Ref<engine::Transform> farmsParent;
    engine::Ref<engine::Transform> foodSpawnParent;
    std::vector<std::string> farmPrefabs;
    std::vector<std::string> foodCollectableIcons;
    std::string foodTimerPrefab;
    engine::Ref<engine::render::Camera> mainViewCamera;
    std::string timeDelayPrefab;
    engine::Ref<engine::Transform> timeDelaysParent;

    std::array<engine::Ref<TimeDelay>, 4> farmUpgradeTimeDelays;
    std::array<engine::Ref<TimeDelay>, 16> farmFoodTimeDelays;

    // Growing food has become ready (also when it came due while the scene was closed).
    engine::Event<> FarmFoodMadeAvailable;

    int selectedFarm() const { return selectedFarm_; }
    FarmModel* farmModel() const { return farmModel_.get(); }
    // The plot standing on a farm's place, or none.
    FarmInteractable* Plot(int farmID) const;
    std::array<engine::Ref<TimeDelay>, 4> GetFoodTimeDelaysForFarm(int farmID) const;
    // The farm panel's collect: empties the slot and counts the food for the quests; false when
    // the slot gave nothing (nothing is counted then).
    bool CollectFoodInSlot(const FarmFoodEventArgs& args);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void SetFarmModel();
    void CreateFarmInteractables();
    void SpawnFarmInteractable(int farmID);
    void ClearFarm(int farmID);
    engine::Transform* Place(const engine::Ref<engine::Transform>& parent, int farmID) const;

    void AddSlotToFarm(const IntIdEventArgs& args);
    void AddFoodToSlot(const FarmFoodEventArgs& args);
    void UpgradeFarm(const IntIdEventArgs& args);
    void OnFarmChangedEvent(const IntIdEventArgs& args);
    void OnFarmUpgradingEvent(const TimerEventArgs& args);
    void OnFoodFarmingEvent(const FarmFoodTimerEventArgs& args);
    void OnFarmSelectedEvent(const IntIdEventArgs& args);
    void SpawnNewFarmsIfNeeded();
    TimeDelay* MakeTimer(const TimerEventArgs& args, const char* description,
                         void (FarmController::*finished)(const TimeDelayActionData&), TimeDelayActionData data);
    void UpgradeFarmTimerFinished(const TimeDelayActionData& data);
    void MakeFarmedFoodAvailable(const TimeDelayActionData& data);

    engine::Ref<OversightModel> oversightModel;
    std::shared_ptr<FarmModel> farmModel_;
    engine::Ref<FarmUI> farmUI;
    int selectedFarm_ = 0;
    int currentNumOfFarms = 0;
    std::vector<engine::Subscription> subscriptions;
};

}
