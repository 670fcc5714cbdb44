#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scheduler;

namespace detail {
struct RoutineTask {
    Scheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> current;  // the innermost frame, where the routine resumes
    bool waiting = false;
    WaitKind kind = WaitKind::NextFrame;
    double due = 0.0;
    double setAt = 0.0;       // the clock's time when the wait was set
    std::function<bool()> condition;
    std::uint64_t seq = 0;    // when the wait was set, for ties
    std::int64_t frame = 0;   // the frame the wait was set in; it is checked from the next one
    bool running = false;
    bool stopped = false;     // stopped while running: freed once it suspends
};
}

// Engine-internal: the routines, delayed calls by name and delayed destroys of a runtime.
// In the routine phase everything that has fallen due runs in the order it fell due within
// the frame, ties in the order it was scheduled; what is scheduled during a frame is first
// checked in the next one.
class Scheduler {
public:
    explicit Scheduler(Runtime& runtime);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const Component& owner, RoutineHandle handle);
    void StopAll(const Component& owner);

    // rate 0: once.
    void Invoke(Component& owner, std::string_view name, double delay, double rate);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    // Any name when name is empty.
    bool IsInvoking(const Component& owner, std::string_view name) const;

    void DestroyLater(Object& target, double delay);
    // The same, deactivating the object instead: an object of a pool goes back to it.
    void DeactivateLater(GameObject& target, double delay);

    // The routine phase.
    void RunDue();
    // The end-of-frame waits.
    void RunEndOfFrame();
    // Drops every routine and timer (teardown).
    void Clear();

    // Called by the waits when a routine suspends.
    void Suspend(detail::RoutineTask& task, std::coroutine_handle<> at, detail::WaitKind kind, double seconds,
                 std::function<bool()> condition);

private:
    // A routine or a delayed call due in this frame's routine phase.
    struct Ready {
        double at;  // where in the frame it fell due
        std::uint64_t seq;
        bool timer;
        std::uint64_t id;
        bool operator<(const Ready& other) const { return at < other.at || (at == other.at && seq < other.seq); }
    };
    struct Timer {
        Component* owner = nullptr;  // a delayed call; else a delayed destroy of target
        std::string name;
        Ref<Object> target;
        bool deactivate = false;     // the target is deactivated rather than destroyed
        double due = 0.0;
        double setAt = 0.0;
        double rate = 0.0;
        std::uint64_t seq = 0;
        std::int64_t frame = 0;
    };

    using Tasks = std::map<std::uint64_t, std::unique_ptr<detail::RoutineTask>>;
    using Timers = std::map<std::uint64_t, Timer>;

    // A timer set now, in a node kept from an ended one when there is one.
    Timer& NewTimer(double delay);
    void Retire(Timers::iterator timer);
    void Resume(detail::RoutineTask& task);
    void Remove(std::uint64_t id);
    void Kill(detail::RoutineTask& task);
    // Where in this frame's span of its clock a due point fell, from 0 (start) to 1 (end).
    double FrameFraction(double due, bool scaled) const;
    bool IsDue(double due, double setAt, bool scaled) const;

    Runtime& runtime_;
    Tasks tasks_;
    Timers timers_;
    // The nodes of ended routines and timers, kept for the next ones: a settled scene
    // starts routines and sets timers all the time, and allocates nothing for them.
    std::vector<Tasks::node_type> spareTasks_;
    std::vector<Timers::node_type> spareTimers_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
    std::vector<std::uint64_t> candidates_;
    std::vector<Ready> ready_;
};

}
