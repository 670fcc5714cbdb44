#pragma once

#include "core/common/EventArgs.h"
#include "core/time/CountdownTimer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace QuillmoorGames {
class CountdownTimerUI;
}

namespace QuillmoorGames::Stallwend {
class TimedEventModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class TimedEventUI;

// Glue between the hub's timed event model and the main scene's window, on "Scripts": it
// hands the window the model's timers and changes, and runs the two polls that move the
// model on when a delay or a running stage has run out (one of each kind at a time).
class TimedEventController : public engine::Behaviour {
public:
    static constexpr const char* TIMER_TERM = "Event_Timer";
    static constexpr const char* TIMER_LAST_MINUTE_TERM = "Event_Timer_LastMinute";
    static constexpr int TIMER_FONT_SIZE = 24;
    static constexpr double POLL_INTERVAL = 0.5;
    // Said over the open window when the running stage's time ran out.
    static constexpr const char* EVENT_ENDED_TERM = "TimedEvents_Ended";

    engine::Ref<TimedEventUI> eventsUI;

    TimedEventModel* eventsModel() const { return eventsModel_.get(); }

    // The stage panels' gem button.
    void UseGemsToFinishEvent();
    void ShowEventAlert();
    void SetTimerToUI(const std::optional<CountdownTimer>& ct, CountdownTimerUI* ctUI, bool delayTimer);
    void UpdateEventInfo(bool delayUpdate);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    void UpdateEventScreen();
    void UpdateEventStage();
    void UpdateEventProgress();
    void ShowNewTimedEvent();
    void SayEventEnded();
    engine::Routine CheckIfEventStarted(std::shared_ptr<bool> running);
    engine::Routine CheckIfEventExpired(std::shared_ptr<bool> running);

    std::shared_ptr<TimedEventModel> eventsModel_;
    std::shared_ptr<bool> startPollRunning = std::make_shared<bool>(false);
    std::shared_ptr<bool> expiryPollRunning = std::make_shared<bool>(false);
    std::vector<engine::Subscription> subscriptions;
};

}
