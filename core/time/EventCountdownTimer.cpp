/*
 * Starting closes the way to SetTime and begins one wait, after which TimerFinished is raised
 * before the object is destroyed, so its listeners run first.
 */
#include "core/time/EventCountdownTimer.h"

#include "engine/core/GameObject.h"

void EventCountdownTimer::SetTime(float time) {
    if (!started) countdownTime = time;
}

void EventCountdownTimer::Start() {
    started = true;
    StartCoroutine(Countdown());
}

engine::Routine EventCountdownTimer::Countdown() {
    co_await engine::WaitForSeconds{countdownTime};
    TimerFinished.Raise();
    engine::Object::Destroy(&gameObject());
}
