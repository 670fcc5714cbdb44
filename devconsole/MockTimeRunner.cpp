/*
 * Drives a settable clock from the runtime's update phase. It holds the clock weakly and checks it
 * against the installed one on each frame, so a replaced clock stops receiving time.
 */
#include "devconsole/MockTimeRunner.h"

#include "core/time/MockTimeProvider.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <cmath>

namespace QuillmoorGames {

MockTimeRunner::MockTimeRunner(engine::Runtime& runtime) : runtime(runtime) {
    frames = runtime.OnPhase(engine::FramePhase::Update, [this] { Advance(); });
}

MockTimeProvider& MockTimeRunner::Install() {
    if (auto running = Clock()) return *running;
    auto made = std::make_shared<MockTimeProvider>();
    TimeProvider::SetInstance(made);
    clock = made;
    carried = 0.0;
    return *made;
}

bool MockTimeRunner::Running() const { return Clock() != nullptr; }

std::shared_ptr<MockTimeProvider> MockTimeRunner::Clock() const {
    auto running = clock.lock();
    if (!running) return nullptr;
    engine::Runtime::Scope scope(runtime);
    return TimeProvider::Instance() == running ? running : nullptr;
}

void MockTimeRunner::Advance() {
    const auto running = Clock();
    if (!running) return;
    carried += runtime.GetTime().deltaTime();
    // A 1/60 s frame moves 16 ms and carries about 0.67 ms. The tiny addition keeps a sum just
    // short of a whole millisecond from being floored one too low.
    const double whole = std::floor(carried * 1000.0 + 1e-9);
    if (whole <= 0) return;
    carried -= whole / 1000.0;
    running->AddSeconds(static_cast<float>(whole / 1000.0));
}

}
