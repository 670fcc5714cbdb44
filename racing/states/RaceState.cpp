/*
 * Gives the race states their shared tools: the active flag, delayed steps and the countdown's
 * stream format. StartState and OnEnd bracket a visit, and a delayed step checks both the flag and
 * the visit number before it runs.
 */
#include "racing/states/RaceState.h"

#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"

#include "engine/core/Time.h"
#include "engine/net/Stream.h"

namespace RacingScripts {

void RaceState::Initialize(RaceStateMachine& machine, RaceManager& manager) {
    rSM = &machine;
    raceManager = &manager;
}

void RaceState::StartState(int) {
    active = true;
    ++visit;
    Started.Raise();
}

void RaceState::OnEnd() { active = false; }

bool RaceState::IsMaster() const { return RaceCalls::IsMaster(); }

RaceHud* RaceState::Hud() const { return raceManager ? raceManager->raceGUIManager.Get() : nullptr; }

void RaceState::GoToState(int currentState, int newState) {
    if (rSM) rSM->GoToState(currentState, newState);
}

void RaceState::AfterDelay(double seconds, bool masterOnly, std::function<void()> step) {
    // With no delay the step runs at once, before AfterDelay returns.
    if (seconds <= 0) {
        if (!masterOnly || IsMaster()) step();
        return;
    }
    StartCoroutine(Delayed(seconds, masterOnly, visit, std::move(step)));
}

engine::Routine RaceState::Delayed(double seconds, bool masterOnly, int startedVisit, std::function<void()> step) {
    co_await engine::WaitForSeconds{seconds};
    // The flag alone is not enough: a state left and entered again is active, but its visit went
    // from 1 to 2.
    if (!active || visit != startedVisit) co_return;
    if (masterOnly && !IsMaster()) co_return;
    step();
}

void RaceState::StreamCountdown(engine::net::Stream& stream, bool active, double& countdown) {
    if (stream.isWriting()) {
        stream.SendNext(active);
        stream.SendNext(static_cast<float>(countdown));
        return;
    }
    // Both values are read before any check, matching the two sent, so the stream stays aligned.
    const auto wasActive = stream.ReceiveNext<bool>();
    const auto time = stream.ReceiveNext<float>();
    if (wasActive && *wasActive && time && active) countdown = *time;
}

bool RaceState::Below(double countdown, double mark, double total) {
    return countdown < mark - engine::Time::DueTolerance(total);
}

}
