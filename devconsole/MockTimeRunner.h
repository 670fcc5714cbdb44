#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace engine {
class Runtime;
}

namespace QuillmoorGames {

class MockTimeProvider;

// Keeps the console's settable clock running with the frames in every scene, for as long as it
// is the installed clock: "resettime", "reset" or any other clock installed ends it. Each frame's
// time is gathered and the clock moved by whole milliseconds only, the rest carried, since every
// move of the clock is rounded to the millisecond (sixty frames of 1/60 s make one second, not
// 1.02). Reach it as rt.Single<MockTimeRunner>().
class MockTimeRunner {
public:
    explicit MockTimeRunner(engine::Runtime& runtime);

    // The running settable clock; a new one, at the game's time now, is installed first when
    // it is not the installed clock.
    MockTimeProvider& Install();
    // Whether the clock this keeps running is the installed one.
    bool Running() const;
    // The running clock, or none.
    std::shared_ptr<MockTimeProvider> Clock() const;

private:
    void Advance();

    engine::Runtime& runtime;
    std::weak_ptr<MockTimeProvider> clock;
    double carried = 0.0;
    engine::Subscription frames;
};

}
