/*
 * Adds up unscaled frame time while the timer runs; a touch or click restarts the sum, and passing
 * the limit raises the event.
 */
#include "core/flow/InactivityTimer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace QuillmoorGames::Stallwend {

void InactivityTimer::StartTimer(bool fromBeginning) {
    if (fromBeginning) currentTime = 0.0;
    timerActive = true;
}

void InactivityTimer::Update() {
    if (!timerActive) return;
    auto& input = engine::input::Input::Current();
    if (input.touchCount() > 0 || input.GetMouseButtonDown(0)) {
        currentTime = 0.0;
        return;
    }
    currentTime += engine::Time::Current().unscaledDeltaTime();
    const double limit = inactiveTimeNotificationSeconds;
    if (currentTime > limit + engine::Time::DueTolerance(limit)) {
        // The timer stays active, so unless stopped it raises again after another full limit
        // without input.
        PlayerInactive.Raise();
        currentTime = 0.0;
    }
}

}
