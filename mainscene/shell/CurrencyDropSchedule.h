#pragma once

#include "engine/text/DateTime.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The free currency drop's timer as the claim dialog uses it on a claim (found by type). The
// main view's CurrencyDropTimer implements it.
class CurrencyDropSchedule {
public:
    virtual ~CurrencyDropSchedule() = default;
    // The next drop becomes now + 5 hours, stored, with the countdown shown; returns that time
    // (the claim dialog schedules its reminder for it).
    virtual engine::DateTime SetNewDropTime() = 0;
};

}
