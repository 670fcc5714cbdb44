/*
 * Runs one stored action when the provider's clock passes the end time or when gems are spent.
 * Initialise supplies the end, the hub and the price, and must come before the action is handed
 * over, because that call starts the polling. Expiry and skipping meet in PerformAction, whose
 * flag lets only the first one through.
 */
#include "core/time/TimeDelay.h"

#include "core/tables/DifficultyCurves.h"
#include "core/hub/OversightModel.h"
#include "core/time/TimeProvider.h"

namespace QuillmoorGames::Stallwend::MainScene {

bool TimeDelay::TimeHasPassed(engine::DateTime finishTime) { return TimeProvider::Now() > finishTime; }

void TimeDelay::Initialise(std::string descriptionTerm, engine::DateTime timeToReach, float totalTimerMins,
                           OversightModel* hub) {
    DescriptionTerm = std::move(descriptionTerm);
    CompletionTime = timeToReach;
    TotalTimeToWait = totalTimerMins;
    oversightModel = hub;
    SkipCost = DifficultyCurves::CalcGemSkipCost(totalTimerMins);
}

void TimeDelay::StartTimerForAction(Action method, TimeDelayActionData methodData) {
    PerformActionWhenTimeElapses(std::move(method), methodData);
}

void TimeDelay::PerformActionWhenTimeElapses(Action method, TimeDelayActionData methodData) {
    actionWhenComplete = std::move(method);
    actionData = methodData;
    // A later call replaces the action and its data, so the old loop is stopped to leave one poll
    // running.
    if (poll) StopCoroutine(poll);
    poll = StartCoroutine(Poll());
}

engine::Routine TimeDelay::Poll() {
    while (true) {
        // The wait comes first, so even an end already past is acted on about half a second later.
        co_await engine::WaitForSeconds{POLL_INTERVAL};
        if (TimeHasPassed(CompletionTime) && !actionDone_) {
            PerformAction();
            co_return;
        }
    }
}

bool TimeDelay::SkipTimeDelay() {
    // In the 2 s before the object goes, a second tap must neither charge nor act again.
    if (actionDone_) return false;
    auto* hub = oversightModel.Get();
    if (!hub || !hub->UseGems(SkipCost)) return false;
    if (poll) StopCoroutine(poll);
    poll = {};
    PerformAction();
    return true;
}

void TimeDelay::PerformAction() {
    if (actionDone_) return;
    // Set before the action is called, so an action that calls back into this timer cannot run
    // itself again.
    actionDone_ = true;
    if (actionWhenComplete) actionWhenComplete(actionData);
    engine::Object::Destroy(&gameObject(), WAIT_BEFORE_DESTROY);
}

}
