/*
 * Chooses which of four screens the timed-event window shows, decides which stage panels are
 * locked, and runs the alert marks. Stage data enters through UpdateEventInfo, which fills the
 * reward and stage panels and then lets ShowEventPanels set locks, ticks and the countdown from
 * currentStage, currentPlayerLevel and levelReq, so those have to be current before the call. A
 * level change redraws the panels but does not choose the screen again; ShowCorrectScreen does
 * that, and only while the window is open.
 */
#include "quests/timed/TimedEventUI.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/timed/TimedEventRewardPanel.h"
#include "quests/timed/TimedEventStagePanel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

using Items = std::vector<engine::Ref<engine::GameObject>>;

}

void TimedEventUI::Awake() {
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    // A new player (nothing stored) sees the alert too.
    if (runtime().GetPrefs().GetInt(ALERT_ACTIVE_KEY, 1) == 1) ShowAlert();
}

void TimedEventUI::Start() {
    if (OversightModel* hub = oversightModel.Get()) {
        currentPlayerLevel = hub->XpAndLevelBank().PlayerLevel();
        levelChanged = hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
            [this](XPandLevelBank&, const IntIdEventArgs& args) { UpdatePlayerLevel(args); });
    }
}

int TimedEventUI::PlayerLevel() const {
    const OversightModel* hub = oversightModel.Get();
    return hub ? hub->XpAndLevelBank().PlayerLevel() : 0;
}

void TimedEventUI::Show() {
    // Set first, because ShowCorrectScreen returns before moving anything while this is false.
    showing_ = true;
    for (auto* screen : {activeEventsUI.Get(), lockedEventsUI.Get(), delayedEventsUI.Get(), completedEventsUI.Get()})
        if (screen) screen->SetActive(false);
    ShowCorrectScreen(&gameObject());
    // hidingAlert keeps a second opening from starting another HideAlert while one is still
    // waiting, and the check for a first mark is what lets the routine call front() on the list.
    if (!alertIcons.empty() && alertIcons.front() && alertIcons.front()->activeSelf() && !hidingAlert)
        StartCoroutine(HideAlert());
}

void TimedEventUI::Hide() {
    showing_ = false;
    if (auto* framework = uiFramework.Get()) framework->MoveOutNoDelay(gameObject());
}

void TimedEventUI::ShowAlert() {
    if (showing_) return;
    for (const auto& icon : alertIcons)
        if (icon) icon->SetActive(true);
}

// The wait tests activeInHierarchy, not the mark's own flag: a hidden parent ends it while the
// mark itself is still switched on. The marks are then switched off themselves, so they stay
// hidden when the parent returns.
engine::Routine TimedEventUI::HideAlert() {
    hidingAlert = true;
    // The alert counts as seen once its mark has gone from the screen (the shell moves the
    // button's group out when the window opens).
    while (alertIcons.front() && alertIcons.front()->activeInHierarchy()) co_await engine::NextFrame{};
    runtime().GetPrefs().SetInt(ALERT_ACTIVE_KEY, 0);
    for (const auto& icon : alertIcons)
        if (icon) icon->SetActive(false);
    hidingAlert = false;
}

void TimedEventUI::ShowEventPanels() {
    // Zero or less counts as not yet known, as when the panels are filled before Start has read
    // the level.
    if (currentPlayerLevel <= 0) currentPlayerLevel = PlayerLevel();
    for (std::size_t i = 0; i < eventInfoPanels.size(); ++i) {
        TimedEventStagePanel* panel = eventInfoPanels[i].Get();
        if (!panel) continue;
        const int stage = static_cast<int>(i);
        const bool current = stage == currentStage;
        // With currentStage 1, levelReq 3, 5, 8 and a player at level 6, stage 0 gets its tick,
        // stage 1 opens and stage 2 is locked as a later one. At level 4 stage 1 is locked too
        // and, being current, shows its required level while the countdown is hidden.
        const bool locked = (i < levelReq.size() && currentPlayerLevel < levelReq[i]) || stage > currentStage;
        if (locked)
            panel->LockEvent(current);
        else
            panel->ShowEvent(current);
        if (current)
            if (auto* countdown = activeEventTimerUIParent.Get()) countdown->SetActive(!locked);
    }
    // The last reward panel is left out. Writing the bound as i + 1 also keeps an empty list out
    // of the loop, where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < eventRewardPanels.size(); ++i)
        if (auto* reward = eventRewardPanels[i].Get()) reward->RewardUnlocked(static_cast<int>(i) < currentStage);
}

void TimedEventUI::ShowCorrectScreen(engine::GameObject* parentTransform) {
    engine::GameObject* parent = parentTransform;
    if (!parent && activeEventsUI)
        if (engine::Transform* above = activeEventsUI->transform().parent()) parent = &above->gameObject();
    engine::Ref<engine::GameObject> lastReward;
    if (!eventRewardPanels.empty() && eventRewardPanels.back()) lastReward = &eventRewardPanels.back()->gameObject();
    const bool locked = !levelReq.empty() && currentPlayerLevel < levelReq.front();
    if (locked)
        if (auto* label = lockedEventLevelRequirement.Get())
            label->SetTextFromTerm(LEVEL_PARAM, std::to_string(levelReq.front()), LOCKED_LEVEL_TERM);
    // A closed window stays closed: the screen is chosen again when it opens.
    UIFramework* framework = uiFramework.Get();
    if (!parent || !framework || !showing_) return;
    Items kept, skipped;
    // The order of these tests decides ties: a completed event shows its own screen even to a
    // player below the first level requirement, and the level lock goes before a delay. Other
    // states, INACTIVE included, fall through to the running screen.
    if (currentState == TimedEventState::COMPLETED) {
        kept = {completedEventsUI};
        skipped = {lastReward, activeEventsUI, lockedEventsUI, delayedEventsUI};
    } else if (locked) {
        kept = {lastReward, lockedEventsUI};
        skipped = {activeEventsUI, delayedEventsUI, completedEventsUI};
    } else if (currentState == TimedEventState::DELAYED) {
        kept = {lastReward, delayedEventsUI};
        skipped = {activeEventsUI, lockedEventsUI, completedEventsUI};
    } else {
        kept = {lastReward, activeEventsUI};
        skipped = {lockedEventsUI, delayedEventsUI, completedEventsUI};
    }
    framework->MoveOut(*parent, kept);
    framework->MoveIn(*parent, UIFramework::standardMoveInDelay, skipped);
    // A move-out that keeps some items leaves the others active, only tweened away: the screens
    // not chosen go at once, so that a screen left from before (the delay's, once the stage has
    // started) never shows beside the chosen one.
    for (const auto& item : skipped)
        if (engine::GameObject* screen = item.Get()) screen->SetActive(false);
}

void TimedEventUI::UpdateEventInfo(const std::vector<std::shared_ptr<TimedEventStage>>& stages) {
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Entries must not be null. The panel gets what is still missing: 10 required with a
        // progress of 4 gives 6. RequiredLevel belongs to the task, while levelRequirement is the
        // player level shown on the lock.
        const TimedEventStage& stage = *stages[i];
        if (i < eventRewardPanels.size())
            if (auto* reward = eventRewardPanels[i].Get()) reward->SetReward(stage.Reward);
        if (i < eventInfoPanels.size())
            if (auto* panel = eventInfoPanels[i].Get())
                panel->UpdateEvent(stage.Type, stage.RequiredQuantity - stage.Progress(), stage.RequiredLevel,
                                   stage.levelRequirement, stage.gemCost);
    }
    ShowEventPanels();
}

void TimedEventUI::UpdateEventInfoAfterDelay(const std::vector<std::shared_ptr<TimedEventStage>>& stages) {
    StartCoroutine(RefillLater(stages));
}

// The list is taken by value because the routine runs on after its caller has returned; the copy
// keeps the shared stages alive through the wait.
engine::Routine TimedEventUI::RefillLater(std::vector<std::shared_ptr<TimedEventStage>> stages) {
    co_await engine::WaitForSecondsRealtime{REFILL_DELAY};
    UpdateEventInfo(stages);
}

void TimedEventUI::UpdateEventPanelProgress(int panelNum, TimedEventType type, int quantity, int level) {
    if (panelNum < 0 || static_cast<std::size_t>(panelNum) >= eventInfoPanels.size()) return;
    if (auto* panel = eventInfoPanels[static_cast<std::size_t>(panelNum)].Get())
        panel->SetEventDescription(type, quantity, level);
}

void TimedEventUI::UpdatePlayerLevel(const IntIdEventArgs& args) {
    currentPlayerLevel = args.ID;
    ShowEventPanels();
}

void TimedEventUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedItems("activeEventsUI", activeEventsUI).NeedItems("lockedEventsUI", lockedEventsUI)
        .NeedItems("delayedEventsUI", delayedEventsUI).NeedItems("completedEventsUI", completedEventsUI)
        .Need("alertIcons", alertIcons).Need("eventInfoPanels", eventInfoPanels)
        .Need("eventRewardPanels", eventRewardPanels).Need("activeEventTimerUI", activeEventTimerUI)
        .Need("activeEventTimerUIParent", activeEventTimerUIParent).Need("delayedEventTimerUI", delayedEventTimerUI)
        .Need("lockedEventLevelRequirement", lockedEventLevelRequirement);
}

}
