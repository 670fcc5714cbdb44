/*
 * Drives the chain of timed events as a small state machine over one current stage, whose state,
 * progress and end time are mirrored in the protected store. The constructor subscribes to the
 * banks, quests and race, then reloads the saved position. A stage passes from INACTIVE, through
 * DELAYED where a first stage has a delay, to ACTIVE. Reports from the subscriptions then feed one
 * progress method, which completes or fails it. Completion pays the reward before moving on,
 * because the reward is read from the current stage. Finishes reached during a race wait until it
 * ends.
 */
#include "quests/timed/TimedEventModel.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/tables/Accessory.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "quests/level/QuestsModel.h"
#include "quests/timed/RaceEvents.h"
#include "ui/DialogPanel.h"
#include "ui/WindowStack.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace QuillmoorGames::Stallwend {

namespace {

using MainScene::TimeDelay;

// Does no range check: callers pass 0 to LAST_EVENT, which GetPrefs and MoveToNextEvent ensure.
// The model keeps the address of the entry, so the list must stay in place while the model lives.
const TimedEventGroup& EventAt(int index) {
    return DifficultyCurves::TimedEventList()[static_cast<std::size_t>(index)];
}

// Waits for the first frame, when the scene's UI has woken, before the model announces a
// reward that it granted while the scene was being built.
engine::Routine AnnounceNextFrame(std::weak_ptr<bool> alive, std::function<void()> announce) {
    // The routine is started on the hub, not on the model, so the model may be gone when it
    // resumes. The announce callback holds a bare pointer to the model and may run only while the
    // alive token exists.
    co_await engine::NextFrame{};
    if (!alive.expired()) announce();
}

}

TimedEventModel::TimedEventModel(OversightModel& hub, engine::prefs::Stores& stores)
    : oversightModel(&hub), stores(stores), xpBank(hub.SharedXpAndLevelBank()),
      currencyBank(hub.SharedCurrencyBank()) {
    // The order matters. SubscribeToEvents needs raceManager, and GetPrefs comes last because it
    // may start, complete or skip a stage at once, which reads the player level, the race
    // reference and the banks.
    currentPlayerLevel = xpBank->PlayerLevel();
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    // Held as a Component and cast back to RaceEvents when subscribing. Without a race in the
    // scene the reference stays empty, which is what InRaceScene tests.
    if (auto* race = engine::Object::FindObjectOfType<RaceEvents>())
        raceManager = dynamic_cast<engine::Component*>(race);
    SubscribeToEvents();
    GetPrefs();
}

// Members are destroyed in reverse order of declaration, so the alive token, declared last, goes
// first and every weak copy of it expires before the rest of the model is torn down.
TimedEventModel::~TimedEventModel() = default;

// Needs currentEvent_, which is null until GetPrefs sets it. The reference is mutable although the
// method is const, so writes through it change the shared stage object and not a copy.
TimedEventStage& TimedEventModel::Stage() const {
    return *currentEvent_->stages[static_cast<std::size_t>(currentStage_)];
}

DialogPanel* TimedEventModel::rewardDialog() const { return rewardDialog_.Get(); }

std::optional<int> TimedEventModel::CurrentStageLevelRequirement() const { return Stage().levelRequirement; }

void TimedEventModel::SubscribeToEvents() {
    subscriptions.push_back(
        xpBank->PlayerLevelChanged.Subscribe([this](XPandLevelBank&, const IntIdEventArgs& args) { UpdatePlayerLevel(args); }));
    subscriptions.push_back(currencyBank->HorseshoesChanged.Subscribe([this](CurrencyBank&) { IncrementHorseshoesCollected(); }));
    // The hub may have no quests model. Race, free run, feeding and farming stages then receive no
    // reports here, while horseshoe stages still progress through the bank.
    if (QuestsModel* quests = oversightModel->Model<QuestsModel>()) {
        using Report = const IntIdArrayEventArgs&;
        subscriptions.push_back(quests->OnRaceCompleted.Subscribe([this](QuestsModel&, Report args) { IncrementRace(args); }));
        subscriptions.push_back(
            quests->OnFreeRunCompleted.Subscribe([this](QuestsModel&, Report args) { IncrementFreeRun(args); }));
        subscriptions.push_back(
            quests->OnFoodFarmed.Subscribe([this](QuestsModel&, Report args) { IncrementFoodFarmed(args); }));
        subscriptions.push_back(quests->OnHorseFed.Subscribe([this](QuestsModel&, Report args) { IncrementHorseFed(args); }));
    }
    if (auto* race = dynamic_cast<RaceEvents*>(raceManager.Get())) {
        subscriptions.push_back(race->RaceFinished.Subscribe([this] { RaceHasFinished(); }));
        subscriptions.push_back(race->RaceStarted.Subscribe([this] { RaceHasStarted(); }));
    }
}

void TimedEventModel::GetPrefs() {
    auto& secure = stores.Protected();
    // A missing key reads as 0, the start of the chain. With a last index of 11, a stored 12 or -1
    // is logged and read as 0, so the value is always usable as an index; the store itself is not
    // corrected here.
    auto readIndex = [&](const char* key, int last) {
        const int value = secure.GetInt(key, 0);
        if (value >= 0 && value <= last) return value;
        engine::Log::Warning(std::string("timed events: stored ") + key + " " + std::to_string(value) +
                           " is out of range; starting from 0");
        return 0;
    };
    currentTimedEvent_ = readIndex(CURRENT_EVENT_KEY, LAST_EVENT);
    currentEvent_ = &EventAt(currentTimedEvent_);
    // Read after the event because the valid range depends on that event's number of stages: with
    // three stages, 0 to 2 are accepted.
    currentStage_ = readIndex(CURRENT_EVENT_STAGE_KEY, static_cast<int>(currentEvent_->stages.size()) - 1);
    const int storedState = secure.GetInt(CURRENT_EVENT_STATE_KEY, 0);
    TimedEventStage& stage = Stage();
    // Checked before the cast, since the switch below has no default: an unknown number becomes
    // INACTIVE and goes through the normal start check.
    stage.State = storedState >= 0 && storedState <= static_cast<int>(TimedEventState::FAILED)
                      ? static_cast<TimedEventState>(storedState)
                      : TimedEventState::INACTIVE;
    // The store holds the truth: a stage object may still carry what an earlier scene left.
    stage.SetProgress(secure.GetInt(CURRENT_EVENT_PROGRESS_KEY, 0));
    activeEventTimer_.reset();
    delayedEventTimer_.reset();

    // While this is set, rewards granted by the steps below are announced a frame later through
    // AnnounceWhenUIIsUp.
    loading = true;
    switch (stage.State) {
    case TimedEventState::ACTIVE:
    case TimedEventState::DELAYED: {
        // The store keeps an absolute end time, so time spent outside the game counts. An end
        // already past is still restored here; the event fails when progress is next reported or
        // when FailTimedEvent is called from outside.
        const auto end = engine::DateText::FromStorage(secure.GetString(CURRENT_EVENT_TIMER_KEY, ""));
        if (!end) {
            // No readable end means no timer runs: the stage starts over from the start check
            // (a first stage waits its delay again, a running one gets its full time), so a
            // damaged date neither fails the event nor leaves it stuck.
            StoreState(TimedEventState::INACTIVE);
            CheckForEventStart();
        } else if (stage.State == TimedEventState::ACTIVE) {
            activeEventTimer_ = CreateCountdownTimer(*end);
        } else {
            delayedEventTimer_ = CreateCountdownTimer(*end);
        }
        break;
    }
    // AllEventsCompleted is what stores COMPLETED, on the last event. If LAST_EVENT is raised
    // later, a save that had finished the shorter chain continues with the first added event.
    case TimedEventState::COMPLETED:
    case TimedEventState::FAILED:
        if (currentTimedEvent_ < LAST_EVENT)
            MoveToNextEvent();
        else
            AllEventsCompleted();
        break;
    case TimedEventState::INACTIVE:
        CheckForEventStart();
        break;
    }
    // A stage filled while a race was running was stored full before its completion waited
    // for the finish; complete it now, so that leaving the race early loses nothing.
    if (Stage().State == TimedEventState::ACTIVE && Stage().Progress() >= Stage().RequiredQuantity)
        CompleteTimedEvent();
    loading = false;
}

// Decides how an INACTIVE stage begins. Below the required level nothing is stored and the stage
// waits for UpdatePlayerLevel to ask again: at level 4 a stage requiring 5 stays put, and at 5 it
// goes on.
void TimedEventModel::CheckForEventStart() {
    TimedEventStage& stage = Stage();
    if (currentPlayerLevel < stage.levelRequirement) {
        activeEventTimer_.reset();
        return;
    }
    // Just the first stage of an event waits out initialDelay; later stages run at once. The
    // missing active timer is the condition for starting, so callers that change stage must clear
    // the old timer first.
    if (currentStage_ == 0 && stage.State == TimedEventState::INACTIVE && currentEvent_->initialDelay > 0)
        StartCountdownToEvent();
    else if (!activeEventTimer_)
        StartEventTimer();
}

// The model does not watch for the delay's end; StartEventTimer has to be called from outside
// then. With an initialDelay of 2, a delay begun at 10:00 ends at 12:00.
void TimedEventModel::StartCountdownToEvent() {
    StoreState(TimedEventState::DELAYED);
    delayedEventTimer_ = CreateCountdownTimer(TimeProvider::Now().AddHours(currentEvent_->initialDelay));
    StoreTimer(delayedEventTimer_->EndTime);
    // Raised last, so listeners find the new state and its timer already in place.
    OnEventStateChanged.Raise(*this, EventArgs{});
}

// Checks neither level nor state and replaces a running timer with the full timeLimit from now, so
// callers must know that the stage is due.
void TimedEventModel::StartEventTimer() {
    StoreState(TimedEventState::ACTIVE);
    activeEventTimer_ = CreateCountdownTimer(TimeProvider::Now().AddHours(Stage().timeLimit));
    StoreTimer(activeEventTimer_->EndTime);
    OnEventStateChanged.Raise(*this, EventArgs{});
}

void TimedEventModel::IncrementFoodFarmed(const IntIdArrayEventArgs& args) {
    const TimedEventStage& stage = Stage();
    // A farming report carries two values, the food and the amount. For a RequiredLevel of 3, {3,
    // 4} adds 4 and {2, 4} adds nothing; a report of another length is ignored.
    if (stage.Type != TimedEventType::FARM_FOOD || stage.State != TimedEventState::ACTIVE || args.ID.size() != 2) return;
    if (args.ID[0] == stage.RequiredLevel) UpdateEventProgress(args.ID[1]);
}

void TimedEventModel::IncrementHorseFed(const IntIdArrayEventArgs& args) {
    const TimedEventStage& stage = Stage();
    if (stage.Type != TimedEventType::FEED_HORSE || stage.State != TimedEventState::ACTIVE || args.ID.size() != 1) return;
    // Needs an exact match and counts one per report, unlike free runs, where a higher value
    // counts too.
    if (args.ID[0] == stage.RequiredLevel) UpdateEventProgress(1);
}

void TimedEventModel::IncrementRace(const IntIdArrayEventArgs& args) {
    const TimedEventStage& stage = Stage();
    if (stage.Type != TimedEventType::RACE || stage.State != TimedEventState::ACTIVE || args.ID.size() != 1) return;
    // A RequiredLevel of 0 accepts every race report of one value; otherwise only a report of 1
    // counts.
    if (args.ID[0] == 1 || stage.RequiredLevel == 0) UpdateEventProgress(1);
}

void TimedEventModel::IncrementFreeRun(const IntIdArrayEventArgs& args) {
    const TimedEventStage& stage = Stage();
    if (stage.Type != TimedEventType::FREE_RUN || stage.State != TimedEventState::ACTIVE || args.ID.size() != 1) return;
    // RequiredLevel is a minimum: with 2 required, reports of 2 and 5 each add one and a report of
    // 1 adds nothing.
    if (args.ID[0] >= stage.RequiredLevel) UpdateEventProgress(1);
}

void TimedEventModel::IncrementHorseshoesCollected() {
    const TimedEventStage& stage = Stage();
    if (stage.Type != TimedEventType::COLLECT_HORSESHOES || stage.State != TimedEventState::ACTIVE) return;
    // Spending lowers the total: only rises count.
    const long long rise =
        static_cast<long long>(currencyBank->HorseshoesTotal()) - currencyBank->previousHorseshoeTotal;
    if (!ignoreHorseshoeReward && rise > 0) UpdateEventProgress(static_cast<int>(std::min<long long>(rise, INT_MAX)));
}

// Every report ends here. The time is tested first, so a report that arrives after the end adds
// nothing and fails the event instead.
void TimedEventModel::UpdateEventProgress(int progress) {
    TimedEventStage& stage = Stage();
    if (activeEventTimer_ && !TimeDelay::TimeHasPassed(activeEventTimer_->EndTime)) {
        const long long sum = static_cast<long long>(stage.Progress()) + progress;
        // Clamped to the goal: 8 of 10 plus 5 gives 10, not 13. The 64-bit sum keeps a very large
        // report from overflowing before the clamp.
        stage.SetProgress(static_cast<int>(std::clamp<long long>(sum, 0, stage.RequiredQuantity)));
        if (stage.Progress() >= stage.RequiredQuantity) {
            // Stored full before the completion may wait for a race's finish, so that a
            // scene left before then still completes the stage at its next load.
            if (currentlyRacing) stores.Protected().SetInt(CURRENT_EVENT_PROGRESS_KEY, stage.Progress());
            CompleteTimedEvent();
        } else if (progress >= 1) {
            stores.Protected().SetInt(CURRENT_EVENT_PROGRESS_KEY, stage.Progress());
            OnEventProgressMade.Raise(*this, EventArgs{});
        }
    } else if (stage.State == TimedEventState::ACTIVE) {
        FailTimedEvent();
    }
}

// Does not look at the end time itself, so a stage filled in time can still complete when a race
// finishes later or when the scene is next loaded.
void TimedEventModel::CompleteTimedEvent() {
    // Only a running stage completes: after the chain's end the last timer is still held.
    if (Stage().State != TimedEventState::ACTIVE) return;
    if (currentlyRacing) {
        // The flag lives in memory only. RaceHasFinished picks it up, and further calls during the
        // same race merely set it again.
        completeEventAfterRaceFinish = true;
        return;
    }
    completeEventAfterRaceFinish = false;
    if (!activeEventTimer_) return;
    // Changed in memory before the reward is paid, so a nested call finds the stage no longer
    // ACTIVE and cannot pay twice. The stored state changes when the chain moves on.
    Stage().State = TimedEventState::COMPLETED;
    // With three stages, index 2 gives 2 + 1 >= 3 and is the last; index 1 is not.
    const bool lastStage = currentStage_ + 1 >= static_cast<int>(currentEvent_->stages.size());
    GrantReward(lastStage);
    if (lastStage)
        MoveToNextEvent();
    else
        MoveToNextStage();
}

// One stage running out ends the whole event. Failing at stage 1 of three marks stages 1 and 2
// FAILED and leaves stage 0 as it was; no reward is paid.
void TimedEventModel::FailTimedEvent() {
    for (std::size_t i = static_cast<std::size_t>(currentStage_); i < currentEvent_->stages.size(); ++i)
        currentEvent_->stages[i]->State = TimedEventState::FAILED;
    // Raised before the move, so listeners still see the failed event as the current one.
    OnTimedEventFailed.Raise(*this, EventArgs{});
    MoveToNextEvent();
}

// Needs a following stage to exist; CompleteTimedEvent calls it only when the current one is not
// the last.
void TimedEventModel::MoveToNextStage() {
    if (InRaceScene()) stores.Plain().SetInt(ALERT_ACTIVE_KEY, 1);
    // The index moves before SetProgress and StoreState, because both act on whatever Stage()
    // returns and would otherwise reset the finished stage.
    ++currentStage_;
    stores.Protected().SetInt(CURRENT_EVENT_STAGE_KEY, currentStage_);
    stores.Protected().SetInt(CURRENT_EVENT_PROGRESS_KEY, 0);
    Stage().SetProgress(0);
    StoreState(TimedEventState::INACTIVE);
    // Without this reset CheckForEventStart would see the old timer and not start the new stage.
    activeEventTimer_.reset();
    CheckForEventStart();
    OnNextEventStage.Raise(*this, EventArgs{});
}

void TimedEventModel::MoveToNextEvent() {
    if (InRaceScene()) stores.Plain().SetInt(ALERT_ACTIVE_KEY, 1);
    // At the end of the chain the index and the last timer are left as they are. Other methods
    // therefore test for the ACTIVE state as well as for a timer.
    if (currentTimedEvent_ >= LAST_EVENT) {
        AllEventsCompleted();
        return;
    }
    ++currentTimedEvent_;
    // The event pointer and the stage index must both be updated before the first use of Stage()
    // below, or it would pair the old event with the new index.
    currentEvent_ = &EventAt(currentTimedEvent_);
    stores.Protected().SetInt(CURRENT_EVENT_KEY, currentTimedEvent_);
    currentStage_ = 0;
    stores.Protected().SetInt(CURRENT_EVENT_STAGE_KEY, 0);
    stores.Protected().SetInt(CURRENT_EVENT_PROGRESS_KEY, 0);
    Stage().SetProgress(0);
    StoreState(TimedEventState::INACTIVE);
    activeEventTimer_.reset();
    CheckForEventStart();
    OnNextTimedEvent.Raise(*this, EventArgs{});
}

// Also runs each time a finished chain is loaded, so it has to stay harmless when repeated.
void TimedEventModel::AllEventsCompleted() {
    StoreState(TimedEventState::COMPLETED);
    OnAllEventsFinished.Raise(*this, EventArgs{});
}

// Food, gems and horseshoes are paid without an announcement here; accessories and horses are
// announced by name.
void TimedEventModel::GrantReward(bool finalReward) {
    const TimedEventReward& reward = Stage().Reward;
    switch (reward.Type) {
    case EventRewardType::ACCESSORY:
        if (reward.SubType >= 0 && reward.SubType <= static_cast<int>(AccessoryType::TRAIL))
            MainScene::UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(
                Accessory(static_cast<AccessoryType>(reward.SubType), reward.Index));
        AnnounceWhenUIIsUp({Translate(GetAccessoryName(reward)), finalReward});
        break;
    case EventRewardType::FOOD:
        if (auto* food = oversightModel->Model<FoodBank>()) food->AddFood(reward.SubType, reward.Quantity);
        break;
    case EventRewardType::GEMS:
        currencyBank->AddGems(reward.Quantity);
        break;
    case EventRewardType::HORSE: {
        const auto row = DifficultyCurves::FindHorseCurveData(reward.Index);
        // An unknown horse is logged and skipped with no announcement or event, and the chain
        // still advances.
        if (!row) {
            engine::Log::Warning("timed events: the reward horse " + std::to_string(reward.Index) +
                               " is not in the catalogue");
            break;
        }
        row->SetPromoUnlocked(true);
        AnnounceWhenUIIsUp({Translate(row->Name), finalReward});
        OnHorseUnlocked.Raise(*this, IntIdEventArgs(reward.Index));
        break;
    }
    case EventRewardType::HORSESHOES:
        // The stage is no longer ACTIVE, so these never count as its progress.
        currencyBank->AddHorseshoes(reward.Quantity);
        break;
    }
}

std::string TimedEventModel::GetAccessoryName(const TimedEventReward& reward) {
    const auto names = HorseAccessoryHolder::AccessoryNames(static_cast<AccessoryType>(reward.SubType));
    if (reward.SubType < 0 || reward.Index < 0 || static_cast<std::size_t>(reward.Index) >= names.size()) return "";
    return names[static_cast<std::size_t>(reward.Index)];
}

std::string TimedEventModel::Translate(const std::string& term) const {
    if (term.empty()) return term;
    // A term without a translation is shown as it is, so a reward never loses its name.
    return oversightModel->runtime().Single<engine::l10n::Localization>().GetTranslation(term).value_or(term);
}

void TimedEventModel::AnnounceWhenUIIsUp(Announcement announcement) {
    if (!loading) {
        Announce(announcement);
        return;
    }
    // A stage found complete as the scene loads is told once the UI is up.
    oversightModel->StartCoroutine(AnnounceNextFrame(alive, [this, announcement] { Announce(announcement); }));
}

// The final reward's dialog opens by itself: it waits its turn with the other such windows.
void TimedEventModel::Announce(const Announcement& announcement) {
    if (!announcement.finalReward) {
        oversightModel->ShowInfo(engine::l10n::Parameter{UNLOCKED_PARAM, announcement.displayName}, UNLOCKED_TERM);
        return;
    }
    // The callback may run much later, so it copies the announcement and checks the token before
    // using the model. It returns false when nothing was shown.
    WindowStack::ShowWhenFree(REWARD_WINDOW, [this, announcement, living = std::weak_ptr<bool>(alive)] {
        return !living.expired() && ShowRewardDialog(announcement);
    });
}

bool TimedEventModel::ShowRewardDialog(const Announcement& announcement) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return false;
    const engine::l10n::Parameter name{UNLOCKED_PARAM, announcement.displayName};
    DialogPanel* dialog = framework->SpawnDialog(framework->dialog3, COMPLETED_HEADER_TERM, UNLOCKED_TERM,
                                                 COMPLETED_IMAGE, OK_TERM, "", std::nullopt, name);
    if (!dialog || !dialog->Open()) return false;
    rewardDialog_ = dialog;
    std::weak_ptr<bool> living = alive;
    // Reads rewardDialog_ at the click instead of capturing the pointer, so a reference that has
    // been cleared makes the close do nothing.
    dialog->AddCallbackToButton1([this, living] {
        if (!living.expired()) CloseRewardDialog(rewardDialog_.Get());
    });
    BringDialogToFront(*dialog);
    return true;
}

void TimedEventModel::BringDialogToFront(DialogPanel& dialog) {
    dialog.transform().SetLocalPosition(engine::Vector3(0, 0, DIALOG_FRONT_Z));
    // Each widget gets the same raise, which keeps their order among themselves: depths 3 and 5
    // become 23 and 25. The raise adds up, so call it once per dialog.
    for (auto* widget : dialog.gameObject().GetComponentsInChildren<engine::ui::UIWidget>(true))
        widget->depth += DIALOG_DEPTH_RAISE;
}

void TimedEventModel::CloseRewardDialog(DialogPanel* dialog) {
    if (!dialog) return;
    dialog->Close();
    engine::Object::Destroy(&dialog->gameObject(), DIALOG_DESTROY_DELAY);
    // Cleared only if it still refers to this dialog, so closing another one does not drop the
    // reference to the current reward.
    if (rewardDialog_.Get() == dialog) rewardDialog_.Reset();
}

void TimedEventModel::UseGems() {
    // A finished chain still holds its last timer: only a running stage may be bought.
    if (!activeEventTimer_ || Stage().State != TimedEventState::ACTIVE) return;
    // Short of gems, the hub opens the gem store; the toast says why, as the shop's does.
    if (!oversightModel->UseGems(Stage().gemCost)) {
        oversightModel->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        return;
    }
    CompleteTimedEvent();
}

void TimedEventModel::UpdatePlayerLevel(const IntIdEventArgs& args) {
    currentPlayerLevel = args.ID;
    // A DELAYED stage must not be checked here: CheckForEventStart would fall through to
    // StartEventTimer and cut the delay short.
    if (Stage().State == TimedEventState::INACTIVE) CheckForEventStart();
}

void TimedEventModel::RaceHasStarted() { currentlyRacing = true; }

void TimedEventModel::RaceHasFinished() {
    // Cleared first, otherwise CompleteTimedEvent would postpone itself again.
    currentlyRacing = false;
    if (completeEventAfterRaceFinish) CompleteTimedEvent();
}

// Writes memory and store together for the stage that is current at the call.
void TimedEventModel::StoreState(TimedEventState state) {
    Stage().State = state;
    stores.Protected().SetInt(CURRENT_EVENT_STATE_KEY, static_cast<int>(state));
}

// Delay and running time share this one key; the stored state tells GetPrefs which timer the date
// belongs to.
void TimedEventModel::StoreTimer(engine::DateTime endTime) {
    stores.Protected().SetString(CURRENT_EVENT_TIMER_KEY, engine::DateText::ToStorage(endTime));
}

CountdownTimer TimedEventModel::CreateCountdownTimer(engine::DateTime endTime) { return CountdownTimer(endTime); }

}
