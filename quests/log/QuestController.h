#pragma once

#include "quests/log/RewardEventArgs.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
class OversightModel;
class Quest;
class QuestCompleter;
class QuestsModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class QuestHints;
class QuestPanel;
class QuestsUI;

// The daily quests' rows, their claims, their go actions, the bought level-up and the energy
// bar's actions, on the main scene's "Scripts". A claim is recorded and paid at the end of
// its sequence, once, and only while the player is still at the level of the tap; a claim
// whose sequence the end of the scene cuts short is paid when the controller goes.
class QuestController : public engine::Behaviour {
public:
    static constexpr const char* QUEST_PANEL_TEMPLATE = "QuestPanel";
    static constexpr const char* INFO_BUTTON_TEMPLATE = "QuestInfoButton";
    static constexpr double STABLES_TO_FEED_DELAY = 0.8;

    QuestController();
    ~QuestController() override;

    std::string questPanelPrefab = QUEST_PANEL_TEMPLATE;
    std::string infoButtonPrefab = INFO_BUTTON_TEMPLATE;
    engine::Vector3 infoButtonSpawnPos{-85, 4, 0};

    engine::Event<> GoingToFarmAction;
    engine::Event<> GoingToFeedAction;
    engine::Event<> GoingToRaceAction;
    engine::Event<> QuestClaimed;

    std::vector<QuestPanel*> GetQuestPanels() const;
    // The gems of the rest of the level; offered only below the top level and above 0.
    bool ShowBuyLevelUpButton(int& cost) const;
    bool BuyLevelUp();
    void ClaimQuest(int questIndex, int xpReward);
    void FinishClaimQuest(const RewardEventArgs& args);
    void GoQuestAction(const Quest& quest);
    void EnergyBarMainViewAction();
    void EnergyBarFeedOrStablesViewAction();
    void RefreshQuestPanels();
    // Whether a claim of that slot is on its way (its claim button stays disabled).
    bool ClaimPending(int questIndex) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingClaim {
        int slot, xp, level;
    };
    void SpawnQuestPanel(const std::shared_ptr<Quest>& quest);
    void HideLog();
    void FarmLevelGoAction();
    void HorseLevelGoAction(const Quest& quest);
    void StableLevelGoAction();
    void RaceGoAction();
    void FreeRunGoAction();
    void FarmFoodGoAction();
    void FeedHorseGoAction();
    // The hint arrow of a go action: enabled at once, the hint HINT_DELAY seconds later.
    void StartHint(void (QuestHints::*hint)());
    engine::Routine PlayHintAfterDelay(engine::Ref<QuestHints> hints, void (QuestHints::*hint)());
    // Records and pays a claim still due; false when a bought level-up already did.
    bool PayClaim(const PendingClaim& claim, OversightModel& hub);
    OversightModel* Hub() const { return oversightModel.Get(); }

    engine::Ref<OversightModel> oversightModel;
    std::shared_ptr<QuestsModel> questsModel;
    engine::Ref<QuestsUI> questsUI;
    std::unique_ptr<QuestCompleter> questCompleter;
    std::vector<PendingClaim> pendingClaims;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription farmArrival;
};

}
