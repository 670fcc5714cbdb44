#pragma once

#include "core/time/TimeDelayActionData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <functional>
#include <string>

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Waits for a stored end time, then performs its one action and removes its object 2 s
// later; gems finish it at once. Its action runs exactly once.
class TimeDelay : public engine::Behaviour {
public:
    using Action = std::function<void(const TimeDelayActionData&)>;
    static constexpr double WAIT_BEFORE_DESTROY = 2.0;
    static constexpr double POLL_INTERVAL = 0.5;

    // Whether the clock's now is strictly later than finishTime.
    static bool TimeHasPassed(engine::DateTime finishTime);

    std::string DescriptionTerm;
    engine::DateTime CompletionTime;
    float TotalTimeToWait = 0;
    int SkipCost = 0;

    // The price is fixed from the whole length and does not change while the timer runs.
    void Initialise(std::string descriptionTerm, engine::DateTime timeToReach, float totalTimerMins,
                    OversightModel* oversightModel);
    void StartTimerForAction(Action method, TimeDelayActionData methodData);
    void PerformActionWhenTimeElapses(Action method, TimeDelayActionData methodData);
    // Spends the price through the hub and performs the action now. False, and nothing
    // charged, when the gems are short or the action has already run.
    bool SkipTimeDelay();
    void PerformAction();
    bool actionDone() const { return actionDone_; }

private:
    engine::Routine Poll();

    engine::Ref<OversightModel> oversightModel;
    engine::RoutineHandle poll;
    Action actionWhenComplete;
    TimeDelayActionData actionData;
    bool actionDone_ = false;
};

}
