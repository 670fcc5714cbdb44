/*
 * Keeps the timed event window in step with the hub's event model and moves that model on as its
 * timers run out. Start fetches both sides, hands over the timers and subscribes to the model's
 * events; each handler then reads the model afresh and refreshes part of the window. SetTimerToUI
 * is also where the two polls begin: one starts a waiting stage when its delay is over, the other
 * fails a running stage when its time is up. The model pointer can become null after a wipe, so
 * the methods check it before use.
 */
#include "quests/timed/TimedEventController.h"

#include "core/flow/PrefClearer.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/InfoDisplay.h"
#include "core/time/CountdownTimerUI.h"
#include "core/time/TimeDelay.h"
#include "quests/timed/TimedEventModel.h"
#include "quests/timed/TimedEventUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Clears its poll's flag however the routine ends, so that the next poll may start.
struct PollRunning {
    // The flag is shared with the controller, so the destructor can still write to it if the
    // routine outlives the controller's own members.
    explicit PollRunning(std::shared_ptr<bool> flag) : flag(std::move(flag)) { *this->flag = true; }
    ~PollRunning() { *flag = false; }
    // A copy would clear the flag in its destructor while the first guard's poll was still
    // running, and a second poll could then start.
    PollRunning(const PollRunning&) = delete;
    PollRunning& operator=(const PollRunning&) = delete;
    std::shared_ptr<bool> flag;
};

}

// Without a model or a window it returns before anything is subscribed or polled, and the
// controller stays idle.
void TimedEventController::Start() {
    if (auto* hub = engine::Object::FindObjectOfType<OversightModel>()) eventsModel_ = hub->SharedModel<TimedEventModel>();
    if (!eventsUI) eventsUI = engine::Object::FindObjectOfType<TimedEventUI>();
    TimedEventModel* model = eventsModel_.get();
    TimedEventUI* ui = eventsUI.Get();
    if (!model || !ui) return;
    // A wipe in this scene drops the tables the model's events point into, while the scene
    // lives on until the boot scene replaces it: nothing here may read the model after it.
    Listen(PrefClearer::PrefsCleared(), [this] {
        // Polls and handlers go before the hold on the model is released. Later calls, such as the
        // gem button's, find a null pointer and do nothing.
        StopAllCoroutines();
        subscriptions.clear();
        eventsModel_.reset();
    });
    // Both timers are handed over whatever the state, but a poll starts only for the one that
    // matches it: a DELAYED stage gets the start poll, an ACTIVE one the expiry poll.
    SetTimerToUI(model->delayedEventTimer(), ui->delayedEventTimerUI.Get(), true);
    SetTimerToUI(model->activeEventTimer(), ui->activeEventTimerUI.Get(), false);
    using Args = const EventArgs&;
    // The handlers ignore their arguments and read the model when they run, so the window shows
    // its present state.
    subscriptions.push_back(model->OnEventStateChanged.Subscribe([this](TimedEventModel&, Args) { UpdateEventScreen(); }));
    subscriptions.push_back(model->OnAllEventsFinished.Subscribe([this](TimedEventModel&, Args) { UpdateEventScreen(); }));
    subscriptions.push_back(model->OnEventProgressMade.Subscribe([this](TimedEventModel&, Args) { UpdateEventProgress(); }));
    subscriptions.push_back(model->OnNextEventStage.Subscribe([this](TimedEventModel&, Args) { UpdateEventStage(); }));
    subscriptions.push_back(model->OnNextTimedEvent.Subscribe([this](TimedEventModel&, Args) { ShowNewTimedEvent(); }));
    subscriptions.push_back(model->OnTimedEventFailed.Subscribe([this](TimedEventModel&, Args) { SayEventEnded(); }));
    UpdateEventInfo(false);
}

void TimedEventController::UseGemsToFinishEvent() {
    if (auto* model = eventsModel_.get()) model->UseGems();
}

void TimedEventController::ShowEventAlert() {
    if (auto* ui = eventsUI.Get()) ui->ShowAlert();
}

// Hands a timer to its countdown display and starts the matching poll if needed; delayTimer tells
// which of the two timers ct is. An empty ct blanks the display and starts no poll. A missing
// display does not stop the poll, so the event moves on without one.
void TimedEventController::SetTimerToUI(const std::optional<CountdownTimer>& ct, CountdownTimerUI* ctUI,
                                        bool delayTimer) {
    TimedEventModel* model = eventsModel_.get();
    if (!ct) {
        if (ctUI) {
            ctUI->SetCountdownTimer(std::nullopt);
            if (auto* label = ctUI->timerDisplay.Get()) label->SetText("");
        }
        return;
    }
    if (ctUI) {
        ctUI->preTextTerm = TIMER_TERM;
        ctUI->lastMinuteTerm = TIMER_LAST_MINUTE_TERM;
        ctUI->SetCountdownTimer(ct);
        if (auto* label = ctUI->timerDisplay.Get())
            if (auto* text = label->UiLabel()) text->SetFontSize(TIMER_FONT_SIZE);
    }
    if (!model) return;
    const TimedEventState state = model->Stage().State;
    // The flag matters because each state change can bring the same timer here again, and every
    // call would otherwise add another poll.
    if (state == TimedEventState::DELAYED && delayTimer && !*startPollRunning)
        StartCoroutine(CheckIfEventStarted(startPollRunning));
    else if (state == TimedEventState::ACTIVE && !delayTimer && !*expiryPollRunning)
        StartCoroutine(CheckIfEventExpired(expiryPollRunning));
}

engine::Routine TimedEventController::CheckIfEventStarted(std::shared_ptr<bool> running) {
    PollRunning guard(std::move(running));
    // Only a waiting stage is started: a stage the model started meanwhile keeps its timer.
    for (;;) {
        co_await engine::WaitForSeconds{POLL_INTERVAL};
        // Fetched again after each wait, because a wipe may have released the model while the
        // routine was suspended.
        TimedEventModel* model = eventsModel_.get();
        if (!model || model->Stage().State != TimedEventState::DELAYED) co_return;
        const auto& delay = model->delayedEventTimer();
        // A waiting stage without a delay timer counts as one whose delay is over, so it starts at
        // this check.
        if (!delay || TimeDelay::TimeHasPassed(delay->EndTime)) {
            model->StartEventTimer();
            co_return;
        }
    }
}

engine::Routine TimedEventController::CheckIfEventExpired(std::shared_ptr<bool> running) {
    PollRunning guard(std::move(running));
    // Reads the model's timer on every round: a stage that follows at once is watched on.
    for (;;) {
        co_await engine::WaitForSeconds{POLL_INTERVAL};
        TimedEventModel* model = eventsModel_.get();
        if (!model || model->Stage().State != TimedEventState::ACTIVE) co_return;
        const auto& active = model->activeEventTimer();
        // There is no return after the failure: the next round, half a second later, reads the
        // state again and ends the poll unless a stage is ACTIVE. A running stage without a timer
        // is failed as well.
        if (!active || TimeDelay::TimeHasPassed(active->EndTime)) model->FailTimedEvent();
    }
}

void TimedEventController::UpdateEventInfo(bool delayUpdate) {
    TimedEventModel* model = eventsModel_.get();
    TimedEventUI* ui = eventsUI.Get();
    if (!model || !ui) return;
    const auto& stages = model->currentEvent().stages;
    // Rebuilt from empty on each call, so that entry i is the level requirement of stage i and
    // none is left from the previous event.
    ui->levelReq.clear();
    for (const auto& stage : stages) ui->levelReq.push_back(stage->levelRequirement);
    ui->currentStage = model->currentStage();
    if (delayUpdate)
        ui->UpdateEventInfoAfterDelay(stages);
    else
        ui->UpdateEventInfo(stages);
    ui->currentState = model->Stage().State;
    ui->ShowCorrectScreen();
}

// Passing on the new state's timer is what starts the next poll: when a delay ends and the stage
// turns ACTIVE, the expiry poll begins here. In other states the timers are left alone and only
// the alert and the screen are refreshed.
void TimedEventController::UpdateEventScreen() {
    TimedEventModel* model = eventsModel_.get();
    TimedEventUI* ui = eventsUI.Get();
    if (!model || !ui) return;
    const TimedEventState state = model->Stage().State;
    if (state == TimedEventState::DELAYED) {
        SetTimerToUI(model->delayedEventTimer(), ui->delayedEventTimerUI.Get(), true);
    } else if (state == TimedEventState::ACTIVE) {
        ui->ShowEventPanels();
        SetTimerToUI(model->activeEventTimer(), ui->activeEventTimerUI.Get(), false);
    }
    ShowEventAlert();
    ui->currentState = state;
    ui->ShowCorrectScreen();
}

void TimedEventController::UpdateEventStage() {
    TimedEventModel* model = eventsModel_.get();
    TimedEventUI* ui = eventsUI.Get();
    if (!model || !ui) return;
    // The window's state follows from whether an active timer exists, not from the stage's own
    // state. Without one, the empty timer passed below blanks the countdown.
    if (model->activeEventTimer()) {
        ui->currentState = TimedEventState::ACTIVE;
    } else {
        ui->currentState = TimedEventState::INACTIVE;
        SetTimerToUI(std::nullopt, ui->activeEventTimerUI.Get(), false);
    }
    ShowEventAlert();
    ui->currentStage = model->currentStage();
    ui->ShowEventPanels();
}

void TimedEventController::UpdateEventProgress() {
    TimedEventModel* model = eventsModel_.get();
    TimedEventUI* ui = eventsUI.Get();
    if (!model || !ui) return;
    const TimedEventStage& stage = model->Stage();
    // The window is given what is still to do, not what is done: 5 required with a progress of 2
    // gives 3.
    ui->UpdateEventPanelProgress(model->currentStage(), stage.Type, stage.RequiredQuantity - stage.Progress(),
                                 stage.RequiredLevel);
}

// The window that showed the countdown turns to the next event: it says why first.
void TimedEventController::SayEventEnded() {
    TimedEventUI* ui = eventsUI.Get();
    if (ui && ui->showing()) ShowInfoToast(EVENT_ENDED_TERM);
}

void TimedEventController::ShowNewTimedEvent() {
    TimedEventModel* model = eventsModel_.get();
    if (!model) return;
    // A next stage that is already running is shown at once; otherwise the window uses its delayed
    // update.
    UpdateEventInfo(model->Stage().State != TimedEventState::ACTIVE);
    ShowEventAlert();
}

void TimedEventController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // Start still looks the window up by type when this reference is empty.
    refs.Need("eventsUI", eventsUI);
}

}
