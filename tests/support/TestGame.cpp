/*
 * Runs a game by hand, one fixed step at a time, on a clock the test owns. Each frame moves now_
 * on before stepping the runtime, so code in that step already reads the new time. The device
 * clock reads now_ through callbacks, so changing the field is enough to move the game's time.
 */
#include "tests/support/TestGame.h"

#include "scenes/GameScenes.h"

#include "engine/device/UnbiasedClock.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace test {

namespace {
// A fixed start, so that dates in a test's stores are the same on every run.
constexpr auto kClockStart = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{10};
}

TestGame::TestGame(std::uint64_t seed)
    : runtime_(engine::RuntimeOptions{.seed = seed}),
      now_(std::chrono::time_point_cast<std::chrono::system_clock::duration>(kClockStart)) {
    SetClock(now_);
    stallwend::scenes::RegisterGameScenes(runtime_);
}

TestGame::~TestGame() = default;

bool TestGame::LoadScene(std::string_view name) { return runtime_.GetSceneManager().LoadScene(name); }

void TestGame::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(kFrame));
        runtime_.Step(kFrame);
    }
}

// A part frame counts as a whole one, so 0.01 s runs 1 frame. The 1e-9 takes off rounding error:
// 0.35 s is 21 frames even if the division lands a hair above 21.
void TestGame::RunFor(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

void TestGame::SetClock(std::chrono::system_clock::time_point now) {
    now_ = now;
    // Both sources follow the test's clock, so the device clock reads exactly now_.
    runtime_.Single<engine::device::UnbiasedClock>().SetSources(
        [this] { return now_; },
        [this] {
            return std::chrono::steady_clock::time_point{
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(now_.time_since_epoch())};
        });
}

bool TestGame::Tap(engine::GameObject& object) { return runtime_.Single<engine::ui::UIEvents>().TapObject(object); }

std::string TestGame::Label(std::string_view path) const {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) return {};
    auto* label = object->GetComponent<engine::ui::UILabel>();
    return label ? label->visibleText() : std::string{};
}

}
