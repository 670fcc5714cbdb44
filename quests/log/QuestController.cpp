/*
 * Turns the level's unclaimed quests into rows and routes their buttons. Changes in the quests
 * model rebuild the whole grid, so what must outlast a row, such as a claim under way, is held in
 * the controller. A claim runs from the button through ClaimQuest and the reward display to
 * FinishClaimQuest, which pays through PayClaim. Go buttons pass through GoQuestAction to one
 * action for each quest kind, and several of these fall back on feeding, then on the farms. Awake
 * must find the hub before Start can fetch the model and subscribe.
 */
#include "quests/log/QuestController.h"

#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/follow/FollowViewShell.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewShell.h"
#include "mainscene/stables/StableController.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/stables/StablesUI.h"
#include "quests/generator/QuestCompleter.h"
#include "quests/level/QuestsModel.h"
#include "quests/log/QuestHints.h"
#include "quests/log/QuestPanel.h"
#include "quests/log/QuestsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
// The size of the cost table serves as the top level: with N entries, levels 1 to N-1 read entries
// 0 to N-2.
constexpr int kTopLevel = static_cast<int>(DifficultyCurves::BuyLevelUpGemCosts.size());
}

QuestController::QuestController() {
    // Registered under its name because the stables branch of the energy bar action starts it
    // through a delayed Invoke.
    RegisterMethod("FeedHorseGoAction", &QuestController::FeedHorseGoAction);
}

QuestController::~QuestController() = default;

void QuestController::Awake() {
    if (auto* hub = engine::GameObject::FindWithTag("GameController")) oversightModel = hub->GetComponent<OversightModel>();
    questsUI = FindObjectOfType<QuestsUI>();
    // The end of the reward display is what pays a claim, so this subscription closes the path
    // that ClaimQuest opens.
    if (auto* ui = questsUI.Get())
        subscriptions.push_back(ui->RewardShown.Subscribe([this](QuestsUI&, const RewardEventArgs& a) { FinishClaimQuest(a); }));
}

void QuestController::Start() {
    auto* hub = Hub();
    if (!hub) {
        engine::Log::Error("QuestController: no hub in this scene");
        return;
    }
    questsModel = hub->SharedModel<QuestsModel>();
    if (!questsModel) return;
    // The second parameter is generic because the three events carry different argument types; the
    // handler ignores the details and rebuilds everything.
    auto refresh = [this](QuestsModel&, const auto&) { RefreshQuestPanels(); };
    subscriptions.push_back(questsModel->OnNewQuests.Subscribe(refresh));
    subscriptions.push_back(questsModel->OnQuestProgress.Subscribe(refresh));
    subscriptions.push_back(questsModel->OnQuestClaimed.Subscribe(refresh));
    questCompleter = std::make_unique<QuestCompleter>(*hub, *questsModel);
    // Rows for the quests already present are built here, since the events only report later
    // changes.
    RefreshQuestPanels();
}

void QuestController::OnDestroy() {
    // The scene goes while claims are on their way: what was earned is paid now. The hub is
    // going too, but stays whole until the end of this frame.
    auto claims = std::move(pendingClaims);
    // The hub is taken from the model, and the XP is the amount noted at the tap, as no reward
    // event will come to supply it.
    if (questsModel)
        for (const auto& claim : claims) PayClaim(claim, questsModel->Hub());
    // The handlers capture this controller, so they go first; the completer was built on the model
    // and goes before the model is released.
    subscriptions.clear();
    questCompleter.reset();
    questsModel.reset();
}

std::vector<QuestPanel*> QuestController::GetQuestPanels() const {
    std::vector<QuestPanel*> panels;
    auto* ui = questsUI.Get();
    auto* grid = ui ? ui->questsGrid.Get() : nullptr;
    if (!grid) return panels;
    // Hidden rows count too, while a panel on the controller's own object is left out.
    for (auto* panel : grid->gameObject().GetComponentsInChildren<QuestPanel>(true))
        if (&panel->gameObject() != &gameObject()) panels.push_back(panel);
    return panels;
}

// Claimed quests vanish here because GetCurrentQuests leaves them out. Fresh rows know nothing of
// the old ones, so SpawnQuestPanel sets their button state again; the grid is laid out once all
// rows are in.
void QuestController::RefreshQuestPanels() {
    auto* ui = questsUI.Get();
    auto* grid = ui ? ui->questsGrid.Get() : nullptr;
    if (!grid || !questsModel) return;
    QuestsUI::ClearGrid(*grid);
    for (const auto& quest : questsModel->GetCurrentQuests()) SpawnQuestPanel(quest);
    grid->Reposition();
}

// Relies on the caller having checked the UI, its grid and the model. A row gets either a working
// claim button or a working go button, never both.
void QuestController::SpawnQuestPanel(const std::shared_ptr<Quest>& quest) {
    auto* grid = questsUI->questsGrid.Get();
    engine::GameObject* row = runtime().GetTemplates().Instantiate(questPanelPrefab, &grid->transform());
    auto* panel = row ? row->GetComponent<QuestPanel>() : nullptr;
    if (!panel) {
        engine::Log::Error("QuestController: the row template \"" + questPanelPrefab + "\" has no QuestPanel");
        return;
    }
    // The claimable flag decides, not the progress: progress rebuilt lower after a restart
    // (a horse sold since) still leaves the quest claimable.
    const bool claimable = questsModel->IsQuestClaimable(quest->Index);
    panel->SetQuest(quest, claimable);
    if (quest->Type == QuestType::HORSE_LEVEL && quest->RequiredLevel > 1) {
        if (auto* info = runtime().GetTemplates().Instantiate(infoButtonPrefab, &row->transform())) {
            info->transform().SetLocalPosition(infoButtonSpawnPos);
            // The rows are made while the log may be closed: the button is found hidden too.
            if (auto* button = info->GetComponentInChildren<engine::ui::UIButton>(true))
                button->onClick.Add([this] {
                    if (auto* hub = Hub()) hub->ShowHorseLevelQuestInfo();
                });
        }
    }
    const int index = quest->Index;
    if (claimable) {
        if (auto* claim = panel->claimButton.Get()) {
            const int xp = quest->PlayerXPReward;
            claim->onClick.Add([this, index, xp] { ClaimQuest(index, xp); });
            // A refresh during the reward display would otherwise bring back an enabled button for
            // a claim already under way.
            claim->SetIsEnabled(!ClaimPending(index));
        }
    } else if (auto* go = panel->goButton.Get()) {
        // The handler holds the quest weakly, so a row does not keep a quest alive after its list
        // is dropped; a press then does nothing.
        std::weak_ptr<Quest> weak = quest;
        go->onClick.Add([this, weak] {
            if (auto q = weak.lock()) GoQuestAction(*q);
        });
    }
}

bool QuestController::ClaimPending(int questIndex) const {
    for (const auto& claim : pendingClaims)
        if (claim.slot == questIndex) return true;
    return false;
}

// The cost is written in either case. Level 5 reads entry 4 of the table; a missing hub counts as
// the top level, giving cost 0 and no offer.
bool QuestController::ShowBuyLevelUpButton(int& cost) const {
    auto* hub = Hub();
    const int level = hub ? hub->XpAndLevelBank().PlayerLevel() : kTopLevel;
    cost = level >= 1 && level < kTopLevel ? DifficultyCurves::BuyLevelUpGemCosts[static_cast<std::size_t>(level - 1)] : 0;
    return cost > 0;
}

bool QuestController::BuyLevelUp() {
    auto* hub = Hub();
    int cost = 0;
    // Nothing is charged where nothing is offered (the first two levels and the top).
    if (!hub || !questCompleter || !ShowBuyLevelUpButton(cost)) return false;
    // Payment comes before completion: when the gems are refused, the quests stay untouched and
    // only the message appears.
    if (!hub->UseGems(cost)) {
        hub->ShowInfo("InfoLabel_NotEnoughGems");
        return false;
    }
    questCompleter->CompleteCurrentQuests();
    return true;
}

// Starts a claim without marking it in the model. A second tap on the same slot is ignored while
// the first is pending, and so is a slot that is not claimable or already claimed.
void QuestController::ClaimQuest(int questIndex, int xpReward) {
    auto* hub = Hub();
    if (!hub || !questsModel || ClaimPending(questIndex) || !questsModel->IsQuestClaimable(questIndex) ||
        questsModel->IsQuestClaimed(questIndex))
        return;
    // Noted before the reward is shown, so that FinishClaimQuest can find it however soon the
    // display ends. The level is kept because slot numbers are reused by the next level's list.
    pendingClaims.push_back({questIndex, xpReward, hub->XpAndLevelBank().PlayerLevel()});
    // Rows already on screen are disabled by hand; rows built later take the same state from
    // ClaimPending.
    for (auto* panel : GetQuestPanels())
        if (panel->Quest && panel->Quest->Index == questIndex)
            if (auto* claim = panel->claimButton.Get()) claim->SetIsEnabled(false);
    if (auto* ui = questsUI.Get()) ui->ShowQuestReward(questIndex, xpReward);
    QuestClaimed.Raise();
    if (auto* sound = SoundManager::Instance()) sound->PlayGainXP();
}

// Example: slot 2 is tapped at level 6 and a bought level-up brings level 7 before the reward
// ends. 7 differs from 6, so nothing is paid and slot 2 of the new list stays unclaimed.
bool QuestController::PayClaim(const PendingClaim& claim, OversightModel& hub) {
    // A bought level-up in between has claimed and paid the quest already.
    if (hub.XpAndLevelBank().PlayerLevel() != claim.level || questsModel->IsQuestClaimed(claim.slot)) return false;
    // The claim is recorded before the XP is given: should the XP raise the level, the slot would
    // by then belong to the next list.
    questsModel->ClaimQuest(claim.slot);
    hub.GiveReward(0, 0, claim.xp, 0, 0);
    return true;
}

// The event's ID is matched with the slot, and an event without a pending claim is ignored. The XP
// paid is the event's, replacing the amount noted at the tap.
void QuestController::FinishClaimQuest(const RewardEventArgs& args) {
    auto it = std::find_if(pendingClaims.begin(), pendingClaims.end(), [&](const auto& c) { return c.slot == args.ID; });
    if (it == pendingClaims.end()) return;
    // Copied out because the erase below ends the entry; with it gone before payment, the same
    // claim cannot be found and paid again.
    PendingClaim claim = *it;
    claim.xp = args.PlayerXP;
    pendingClaims.erase(it);
    auto* hub = Hub();
    if (!hub || !questsModel || !PayClaim(claim, *hub)) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayCounterIncrement(false);
}

// The shell closes the log where there is one; the log is hidden directly only in a scene without
// it.
void QuestController::HideLog() {
    if (auto* shell = FindObjectOfType<MainViewShell>())
        shell->HideQuestsUI();
    else if (auto* ui = questsUI.Get())
        ui->Hide();
}

// Each known kind returns from its case, so the error line is reached only by a value outside the
// listed kinds.
void QuestController::GoQuestAction(const Quest& quest) {
    switch (quest.Type) {
    case QuestType::FARM_LEVEL: FarmLevelGoAction(); return;
    case QuestType::HORSE_LEVEL: HorseLevelGoAction(quest); return;
    case QuestType::STABLE_LEVEL: StableLevelGoAction(); return;
    case QuestType::RACE: RaceGoAction(); return;
    case QuestType::FREE_RUN: FreeRunGoAction(); return;
    case QuestType::FARM_FOOD: FarmFoodGoAction(); return;
    case QuestType::FEED_HORSE: FeedHorseGoAction(); return;
    }
    engine::Log::Error("QuestController: no go action for quest kind " + std::to_string(static_cast<int>(quest.Type)));
}

void QuestController::FarmLevelGoAction() {
    HideLog();
    auto* navigator = FindObjectOfType<MainViewNavigator>();
    if (!navigator) return;
    auto* farm = dynamic_cast<FarmInteractable*>(navigator->MoveToLowestLevelFarm());
    auto* hub = Hub();
    auto* farms = hub ? hub->Model<FarmModel>() : nullptr;
    // An upgrading farm is shown without a hint.
    if (!farm || !farms || farms->FarmIsUpgrading(farm->FarmID)) return;
    // The hint waits until the camera has arrived, and the handler drops its subscription then, so
    // later camera moves do not start it again.
    farmArrival = navigator->ReachedPosition.Subscribe([this] {
        farmArrival.Reset();
        StartHint(&QuestHints::PlayUpgradeFarmAnimation);
    });
}

// Example: for a quest asking for 3 horses, an owner of 2 is sent to the shop, while an owner of 3
// is taken to the lowest-level horse with a hint.
void QuestController::HorseLevelGoAction(const Quest& quest) {
    auto* hub = Hub();
    auto* stables = hub ? hub->Model<StablesModel>() : nullptr;
    if (stables && stables->GetNumberOfHorses() < quest.RequiredQuantity) {
        // Too few horses: the shop, and the camera stays where it is.
        if (auto* shell = FindObjectOfType<MainViewShell>()) {
            HideLog();
            shell->ShowShopUI();
        }
        return;
    }
    HideLog();
    if (auto* controller = FindObjectOfType<StableController>()) {
        controller->GoToLowestLevelHorse();
        StartHint(&QuestHints::PlayRaceHorseAnimation);
    }
}

void QuestController::StableLevelGoAction() {
    HideLog();
    if (auto* controller = FindObjectOfType<StableController>(); controller && !controller->GoToLowestLevelStable())
        StartHint(&QuestHints::PlayUpgradeStableAnimation);
}

// Takes the hint as a member pointer so that the farm, horse and stable actions share one delay.
// Without a hints object the go action simply goes without a hint.
void QuestController::StartHint(void (QuestHints::*hint)()) {
    auto* hints = FindObjectOfType<QuestHints>();
    if (!hints) return;
    hints->EnableArrow();
    StartCoroutine(PlayHintAfterDelay(hints, hint));
}

// The hints are held by Ref and looked up again after the wait, since the object may be gone by
// then.
engine::Routine QuestController::PlayHintAfterDelay(engine::Ref<QuestHints> hints, void (QuestHints::*hint)()) {
    co_await engine::WaitForSeconds{QuestHints::HINT_DELAY};
    if (auto* target = hints.Get()) (target->*hint)();
}

// When the hub does not start a race, the player is sent to feed a horse instead, and from there
// to the farms if there is no food. The log closes only once a path is chosen.
void QuestController::RaceGoAction() {
    auto* hub = Hub();
    if (!hub || !hub->RaceOffline()) {
        FeedHorseGoAction();
        return;
    }
    HideLog();
    GoingToRaceAction.Raise();
}

void QuestController::FreeRunGoAction() {
    auto* hub = Hub();
    if (hub && hub->FreeRun())
        HideLog();
    else
        FeedHorseGoAction();
}

void QuestController::FarmFoodGoAction() {
    HideLog();
    GoingToFarmAction.Raise();
    if (auto* navigator = FindObjectOfType<MainViewNavigator>()) navigator->MoveToNearestFarm();
}

// The food stock decides: with none, or no food bank, this becomes the farm action, which hides
// the log and raises its own event.
void QuestController::FeedHorseGoAction() {
    auto* hub = Hub();
    auto* food = hub ? hub->Model<FoodBank>() : nullptr;
    if (!food || !food->PlayerHasAnyFood()) {
        FarmFoodGoAction();
        return;
    }
    HideLog();
    if (auto* closeUp = FindObjectOfType<HorseCloseUpView>()) closeUp->ShowHorseCloseUpView();
    GoingToFeedAction.Raise();
}

void QuestController::EnergyBarMainViewAction() { FeedHorseGoAction(); }

// In the follow view, food in stock gives the drag hint on the spot, and none closes the view and
// leads to a farm. In the stables view a horse is selected and feeding follows. In other views
// nothing happens.
void QuestController::EnergyBarFeedOrStablesViewAction() {
    auto* shell = FindObjectOfType<MainViewShell>();
    if (!shell) return;
    if (shell->InHorseFollowView()) {
        auto* hub = Hub();
        auto* food = hub ? hub->Model<FoodBank>() : nullptr;
        if (food && food->PlayerHasAnyFood()) {
            if (auto* hints = FindObjectOfType<QuestHints>()) hints->PlayDragFoodAnimation(*food);
            return;
        }
        if (auto* follow = FindObjectOfType<FollowViewShell>()) follow->CloseHorseFollowView();
        FarmFoodGoAction();
    } else if (shell->ShowingStableView()) {
        if (auto* stablesUI = FindObjectOfType<StablesUI>()) stablesUI->SelectHorse();
        shell->HideStablesView();
        // The delay lets the stables view go first; whether there is food is checked only when the
        // delayed action runs.
        Invoke("FeedHorseGoAction", STABLES_TO_FEED_DELAY);
    }
}

// Passes on the current values of both names, the same ones SpawnQuestPanel instantiates from.
void QuestController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("questPanelPrefab", questPanelPrefab).NeedTemplate("infoButtonPrefab", infoButtonPrefab);
}

}
