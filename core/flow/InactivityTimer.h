#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// Counts real seconds without a touch or a click and raises PlayerInactive past the limit.
class InactivityTimer : public engine::Behaviour {
public:
    static constexpr float kDefaultLimitSeconds = 200.0f;

    float inactiveTimeNotificationSeconds = kDefaultLimitSeconds;
    double currentTime = 0.0;  // adds up frame times, so kept in double
    bool timerActive = false;
    engine::Event<> PlayerInactive;

    void StartTimer(bool fromBeginning);
    void StopTimer() { timerActive = false; }
    void SetInactiveNotificationTime(float seconds) { inactiveTimeNotificationSeconds = seconds; }

    void Update() override;
};

}
