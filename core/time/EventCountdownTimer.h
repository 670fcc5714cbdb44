#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

// Waits countdownTime seconds of game time after its scene starts, announces it and removes
// its object.
class EventCountdownTimer : public engine::Behaviour {
public:
    float countdownTime = 0;
    engine::Event<> TimerFinished;

    // Takes effect only before the scene starts.
    void SetTime(float time);

    void Start() override;

private:
    engine::Routine Countdown();
    bool started = false;
};
