#pragma once

#include "core/hub/ShopGridFlags.h"
#include "mainscene/stables/BoughtHorseSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {
class HorseCurveData;
class HorseSpawner;
class InactivePlayerHandler;
class OversightModel;
class VipPointsController;
}

namespace QuillmoorGames::Stallwend::MainScene {

class BuyHorsePanel;
class StablesModel;

// The horse shop on the hub's object: two grids of cards, the normal horses and the VIP
// horses. The grids are rebuilt only when flagged, the next time the shop opens. A horseshoe
// purchase only passes the checks and raises OnBoughtHorse (the stables pay and deliver);
// the early gem unlock charges the gems and adds a stable with the horse at once.
class ShopController : public engine::Behaviour, public ShopGridFlags, public BoughtHorseSource {
public:
    static constexpr double REBUILD_WAIT = 0.1;
    static constexpr float HORSE_EMISSION = 0.1f;
    static constexpr const char* OFFER_TEST_KEY = "OfferTest";
    static constexpr const char* MODE_KEY = "Mode";
    static constexpr const char* GAME_MODE = "Game";
    static constexpr const char* NOT_HIGH_ENOUGH_TERM = "InfoLabel_NotHighEnough";
    static constexpr const char* NOT_ENOUGH_HORSESHOES_TERM = "InfoLabel_NotEnoughHorseshoes";
    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGems";
    static constexpr const char* NO_FREE_STABLES_TERM = "InfoLabel_NoFreeStables";
    static constexpr const char* HORSE_ADDED_TERM = "InfoLabel_HorseAdded";

    engine::Ref<engine::Transform> buyHorseGrid;
    engine::Ref<engine::Transform> buyVipHorseGrid;
    std::string buyHorsePanelPrefab;
    std::string flyingHorsePreviewButtonPrefab;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<HorseSpawner> horseSpawner;
    engine::Ref<VipPointsController> vipController;
    engine::Ref<InactivePlayerHandler> inactivityHandler;
    std::vector<engine::Ref<engine::Transform>> spawnedHorses;
    std::vector<std::shared_ptr<HorseCurveData>> horseCurvesData;
    // Set on the scene: the page the flying preview opens.
    std::string flyingHorseVideoLink;

    BoughtHorseEvent& OnBoughtHorse() override { return onBoughtHorse; }
    engine::Event<>& RefreshingPanels() override { return refreshingPanels; }
    engine::Event<>& PanelsRefreshed() override { return panelsRefreshed; }

    void SetNormalPanelsRequireUpdating() override { normalPanelsrequireUpdating_ = true; }
    void SetVipGridRequiresUpdating() override { vipGridRequiresUpdating_ = true; }
    bool normalPanelsrequireUpdating() const override { return normalPanelsrequireUpdating_; }
    bool vipGridRequiresUpdating() const override { return vipGridRequiresUpdating_; }

    void RefreshNormalHorsePanels() override;
    void RefreshVIPHorsePanels();
    void RefreshVIPHorsesIfRequired() override;
    void RequirePanelRefresh();
    void SpawnBuyHorsePanel(const std::shared_ptr<HorseCurveData>& horseData, int panelIndex);
    void SpawnHorse(int horseID, BuyHorsePanel& panel);
    void RefreshHorsePanel(int panelIndex, const std::shared_ptr<HorseCurveData>& horseData);
    void BuyHorse(int horseID, int levelReq, int cost);
    void UnlockHorse(int panelIndex, int horseID, int cost);
    void BuyCoinDoubler();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Rebuild(bool vip);
    // Steps 3 to 5 of a card: its price and buy button, or its lock and any gem offer.
    void ApplyState(BuyHorsePanel& panel, const std::shared_ptr<HorseCurveData>& row, int panelIndex);
    void OfferGemUnlock(BuyHorsePanel& panel, const std::shared_ptr<HorseCurveData>& row, int panelIndex);
    bool GemUnlockOffered() const;
    int PlayerLevel() const;
    int VipLevel() const;
    StablesModel* Stables() const;

    BoughtHorseEvent onBoughtHorse;
    engine::Event<> refreshingPanels, panelsRefreshed;
    bool normalPanelsrequireUpdating_ = true;
    bool vipGridRequiresUpdating_ = true;
    engine::Subscription horseUnlocked;
};

}
