#pragma once

#include "core/common/EventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "core/hub/StablesRefresher.h"
#include "core/time/TimeDelayActionData.h"
#include "core/time/TimerEventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
class HorseSpawner;
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class BoughtHorseSource;
class PlayerSpawner;
class StablesCamera;
class StablesModel;
class StablesUI;
class TimeDelay;

// The main scene's stables on the hub's object: it builds one stable object per owned slot
// (with its display horse), keeps one timer object per running upgrade or delivery and ends
// them, turns the stables view's buttons and the shop's bought horses into the model's
// operations, and clears a sold horse's data from the other stores.
class StableController : public engine::Behaviour, public StablesRefresher {
public:
    static constexpr const char* UPGRADING_TERM = "Upgrading Stable";
    static constexpr const char* ADDING_HORSE_TERM = "Adding Horse";
    static constexpr const char* NO_FREE_STABLES_TERM = "InfoLabel_NoFreeStables";

    // Set in the scene: the 20 places in slot order, the stable template of each level
    // (index level - 1), the parent of the timer objects and the timer template.
    engine::Ref<engine::Transform> stablesParent;
    std::vector<std::string> stablePrefabs;
    engine::Ref<engine::Transform> timeDelaysParent;
    std::string timeDelayPrefab;

    std::array<engine::Ref<TimeDelay>, 20> stableTimeDelays;

    engine::Event<StableController&, const IntIdEventArgs&> OnHorseAdded; // ID = catalogue id
    engine::Event<StableController&, const EventArgs&> OnAddHorseTimerFinished;

    StablesModel* stablesModel() const { return stablesModel_.get(); }

    void RefreshStables() override;
    // Makes an owned slot's horse at home the ridden one; anything else changes nothing.
    void SelectHorse(int stableID);
    // Whether the lowest stable below the top is busy (upgrading or receiving a horse), so
    // that the quests point no arrow at it; true, with nothing moved, when every owned
    // stable is at the top.
    bool GoToLowestLevelStable();
    void GoToLowestLevelHorse();
    int GetNumOwnedHorses() const;
    int GetNumOwnedStables() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void SetStablesModel();
    void SpawnStable(int stableID);
    void ClearPlace(int stableID);
    engine::Transform* Place(int stableID) const;
    void OpenStablesView();
    void CheckQuests() const;

    void UpgradeStable(const IntIdEventArgs& args);
    void BuyStable();
    void SellHorseInStable(const IntIdEventArgs& args);
    void ChangeHorseName(int stableID, const std::string& name);
    void AddHorseToStable(const IntIdEventArgs& args);
    void OnStableChangedEvent(const IntIdEventArgs& args);
    void OnStableUpgradingEvent(const TimerEventArgs& args);
    void OnAddingHorseEvent(const TimerEventArgs& args);
    void StartTimer(const TimerEventArgs& args, const char* description, void (StableController::*finished)(
                                                                              const TimeDelayActionData&));
    void UpgradeStableTimerFinished(const TimeDelayActionData& data);
    void AddHorseTimerFinished(const TimeDelayActionData& data);

    engine::Ref<OversightModel> oversightModel;
    engine::Ref<BoughtHorseSource> shopController;
    engine::Ref<StablesCamera> stablesCamera;
    engine::Ref<PlayerSpawner> playerSpawner;
    std::shared_ptr<StablesModel> stablesModel_;
    engine::Ref<StablesUI> stablesUI;
    engine::Ref<HorseSpawner> horseBodySpawner;
    std::vector<engine::Subscription> subscriptions;
};

}
