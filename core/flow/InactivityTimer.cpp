#include "core/flow/InactivityTimer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace QuillmoorGames::Stallwend {

void InactivityTimer::StartTimer(bool fromBeginning) {
    if (fromBeginning) currentTime = 0.0f;
    timerActive = true;
}

void InactivityTimer::Update() {
    if (!timerActive) return;
    auto& input = engine::input::Input::Current();
    if (input.touchCount() > 0 || input.GetMouseButtonDown(0)) {
        currentTime = 0.0f;
        return;
    }
    currentTime += static_cast<float>(engine::Time::Current().unscaledDeltaTime());
    if (currentTime > inactiveTimeNotificationSeconds) {
        PlayerInactive.Raise();
        currentTime = 0.0f;
    }
}

}
