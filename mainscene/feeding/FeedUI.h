#pragma once

#include "core/common/EventArgs.h"
#include "core/sound/SoundManager.h"
#include "mainscene/feeding/FeedPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Player.h"

#include <list>
#include <memory>
#include <vector>

class DynamicLocalizedUILabel;
class IndicatorFlasher;

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class BarController;
class BarDisplay;
class EnergyBank;
class FeedModel;
class FoodBank;
class OversightModel;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FoodDragDropItem;
class HorseFeedController;

// The food panel and the bars beside it. It targets one horse: one of the player's own (a
// stable slot), or another player's horse (REMOTE_HORSE). A food dropped on the player's own
// horse is used from the stock, counted for the quests and eaten, and a second after the
// meal a reward row shows its energy before it is added; a food dropped on another player's
// horse is a gift, limited per food and per day, announced in the chat and sent to its owner;
// that horse's bar follows the energy its owner publishes.
class FeedUI : public engine::Behaviour, public FeedPanel, public engine::net::Callbacks {
public:
    static constexpr int REMOTE_HORSE = -1;
    static constexpr double REWARD_SHOW_TIME = 1.0;
    static constexpr double FLY_COLLECT_TIME = 0.6;
    static constexpr const char* MAX_FED_TERM = "InfoLabel_MaxFed";
    static constexpr const char* MAX_FED_PARAM = "MAXFOOD";
    static constexpr const char* FOLLOWING_TERM = "FollowingPlayerName";
    static constexpr const char* FOLLOWING_PARAM = "PLAYERNAME";

    FeedUI();
    ~FeedUI() override;

    // Set in the scene, in food order.
    std::vector<engine::Ref<engine::ui::UILabel>> foodCountLabels;
    std::vector<engine::Ref<engine::ui::UILabel>> foodEnergyLabels;
    std::vector<engine::Ref<FoodDragDropItem>> foodDragDropItems;
    Clip feedSound;
    engine::Ref<engine::GameObject> horseBarsParent;
    engine::Ref<DynamicLocalizedUILabel> remoteHorseFollowLabel;
    engine::Ref<BarDisplay> remoteHorseEnergyBar;

    // Raised right after a food is fed to one of the player's own horses (never for a gift).
    engine::Event<> HorseFed;

    int currentHorseID() const { return currentHorseID_; }
    bool feedingRemoteHorse() const { return feedingRemoteHorse_; }
    HorseFeedController* currentHorseToFeed() const { return currentHorseToFeed_.Get(); }
    OversightModel* oversightModel() const { return oversightModel_.Get(); }

    void SetHorseToFeed(engine::GameObject& horse, int stableID);
    void SetHorseToFeedRemote(engine::GameObject& horse);
    void Show(bool showFood) override;
    void Hide(bool foodShown) override;
    // One food dropped on the horse. Nothing is used, counted or sent while the target is
    // gone (its stable rebuilt, the horse replaced, its player out of the room).
    void FeedFoodToHorse(int foodType);
    // A meal of the player's own food ended: its energy for the slot. (A meal with a gift in
    // it is paid by the horse itself.)
    void FeedHorse(int horseID, int energy);
    void RaceHorse();
    void UpdateFoodDisplay();
    void SetFoodEnergyValues();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPlayerPropertiesUpdate(const engine::net::PlayerPtr& player, const engine::net::Properties& changed) override;

private:
    // A meal's energy on its way to the bank behind its reward row.
    struct PendingMeal {
        int horseID = 0;
        int energy = 0;
    };
    engine::Routine RewardSequence(std::shared_ptr<PendingMeal> meal);
    void DrawRemoteBar();
    bool TargetIsHere() const;
    void ToastMaxFed(int foodType) const;

    int currentHorseID_ = 0;
    engine::Ref<HorseFeedController> currentHorseToFeed_;
    bool feedingRemoteHorse_ = false;
    engine::net::PlayerPtr remoteHorsePlayer;
    engine::Ref<IndicatorFlasher> remoteHorseLabelFlasher;
    engine::Ref<OversightModel> oversightModel_;
    engine::Ref<UIFramework> uiFramework;
    std::vector<engine::Ref<BarController>> barControllers;
    std::unique_ptr<FeedModel> feedModel;
    std::shared_ptr<EnergyBank> energyBank;
    std::list<std::shared_ptr<PendingMeal>> pendingMeals;
    engine::Subscription foodCountChanged;
};

}
