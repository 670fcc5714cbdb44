#include "engine/core/Runtime.h"

#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/prefs/ChangeGroup.h"
#include "engine/prefs/Stores.h"

#include <chrono>
#include <stdexcept>

namespace engine {

namespace {
thread_local Runtime* current = nullptr;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}

Runtime::Runtime() : Runtime(RuntimeOptions{}) {}

Runtime::Runtime(RuntimeOptions options)
    : seed_(options.seed.value_or(ClockSeed())),
      stores_(options.stores ? std::move(options.stores) : std::shared_ptr<prefs::Stores>(prefs::Stores::InMemory())),
      time_(std::make_unique<Time>()),
      random_(std::make_unique<Random>(seed_)),
      layers_(std::make_unique<Layers>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      lifecycle_(std::make_unique<Lifecycle>(*this)),
      templates_(std::make_unique<Templates>(*this)),
      sceneManager_(std::make_unique<SceneManager>(*this)) {}

Runtime::~Runtime() {
    Scope scope(*this);
    sceneManager_->UnloadAll();
    lifecycle_->ProcessDestroys();
    sceneManager_->ReleaseUnloaded();
    scheduler_->Clear();
    DropSingles();
}

prefs::PlainStore& Runtime::GetPrefs() { return stores_->Plain(); }
prefs::ArrayStore& Runtime::GetArrayPrefs() { return stores_->Arrays(); }
prefs::ProtectedStore& Runtime::GetProtectedPrefs() { return stores_->Protected(); }

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("engine: no runtime is current (use Runtime::Scope around the call)");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

Runtime::Scope::Scope(Runtime& runtime) : previous_(current) { current = &runtime; }

Runtime::Scope::~Scope() { current = previous_; }

void Runtime::Step(double dt) {
    Scope scope(*this);
    if (inFrame_) {
        Log::Error("Runtime::Step was called during a frame of the same runtime; ignored");
        return;
    }
    struct FrameFlag {
        bool& flag;
        explicit FrameFlag(bool& f) : flag(f) { flag = true; }
        ~FrameFlag() { flag = false; }
    } frame(inFrame_);

    {
        // What the frame changes is stored together, before its screen is shown.
        prefs::ChangeGroup changes(stores_->Plain());
        RunFrame(dt);
    }
    // Between frames: the stores' last good copy takes a step here, never inside a change.
    stores_->BetweenFrames(time_->unscaledTime());
}

void Runtime::RunFrame(double dt) {
    time_->BeginFrame(dt);
    // A load that finished last frame comes in first, so that its scene starts, updates and
    // settles in this frame before anything of it is shown: no screen shows it as its builder
    // left it.
    if (sceneManager_->ActivateFinishedLoad()) {
        lifecycle_->ProcessDestroys();
        sceneManager_->ReleaseUnloaded();
    }
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Network);
    // Fixed steps: each runs the FixedUpdates, then the physics phase (the triggers), so a
    // trigger's stay is reported once per step.
    while (time_->BeginFixedStep()) {
        lifecycle_->RunFixedUpdates();
        RunPhase(FramePhase::Physics);
        time_->EndFixedStep();
    }
    RunPhase(FramePhase::Navigation);
    lifecycle_->RunStarts();
    RunPhase(FramePhase::Start);
    lifecycle_->RunUpdates();
    RunPhase(FramePhase::Update);
    scheduler_->RunDue();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Animation);
    lifecycle_->RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);
    scheduler_->RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    lifecycle_->ProcessDestroys();
    sceneManager_->AdvanceAsyncLoads();
    sceneManager_->ReleaseUnloaded();
}

Subscription Runtime::OnPhase(FramePhase phase, std::function<void()> hook) {
    return phases_[static_cast<std::size_t>(phase)].Subscribe(std::move(hook));
}

void Runtime::SendApplicationPause(bool paused) {
    Scope scope(*this);
    prefs::ChangeGroup changes(stores_->Plain());
    lifecycle_->BroadcastApplicationPause(paused);
}

void Runtime::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    Scope scope(*this);
    {
        prefs::ChangeGroup changes(stores_->Plain());
        lifecycle_->BroadcastApplicationQuit();
    }
    // After the components stored what they keep at quitting.
    stores_->GameEnds();
}

void Runtime::RunPhase(FramePhase phase) { phases_[static_cast<std::size_t>(phase)].Raise(); }

void Runtime::DropSingles() {
    Scope scope(*this);
    ForgetKnownSingles();
    while (!singleOrder_.empty()) {
        auto type = singleOrder_.back();
        singleOrder_.pop_back();
        // Out of the map before it goes: its destructor may ask for other single instances.
        auto it = singles_.find(type);
        if (it == singles_.end()) continue;
        std::shared_ptr<void> held = std::move(it->second);
        singles_.erase(it);
        held.reset();
        // Its destructor may have looked others up, or made one anew.
        ForgetKnownSingles();
    }
}

}
