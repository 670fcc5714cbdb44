/*
 * Runs routines (coroutines) and timers, merging those that fall due in one frame into a single
 * order. Start runs a routine up to its first wait, which comes back through detail::Suspend to be
 * recorded with a due point and a fresh seq; RunDue or RunEndOfFrame later resumes it. Resumed
 * routines, conditions and called methods may start, stop or cancel others, so the phases hold ids
 * rather than iterators and compare seq before acting on an entry. Ended routines and timers leave
 * their map nodes in spare lists, from which Place takes the next ones.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {
// NaN and negative delays become 0, so a due point is never NaN or earlier than the moment it was
// set. Infinity passes through, and such a wait never falls due.
double SanitizeSeconds(double seconds) { return std::isnan(seconds) || seconds < 0.0 ? 0.0 : seconds; }

// A new entry under id, in a spare node when there is one (its value as the last entry left it).
template <class Map>
typename Map::iterator Place(Map& map, std::vector<typename Map::node_type>& spare, std::uint64_t id) {
    if (spare.empty()) return map.try_emplace(id).first;
    typename Map::node_type node = std::move(spare.back());
    spare.pop_back();
    // The key of an extracted node can be changed without a new allocation. The id must not be in
    // the map yet, or insert would return the existing entry and drop this node; nextId_ only
    // grows, which ensures that.
    node.key() = id;
    return map.insert(std::move(node)).position;
}
}

namespace detail {
// Needs promise().task to be set on the frame that waits; Start sets it on the root frame before
// first resuming it.
void Suspend(Routine::Handle at, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineTask* task = at.promise().task;
    task->scheduler->Suspend(*task, at, kind, seconds, std::move(condition));
}
}

Scheduler::Scheduler(Runtime& runtime) : runtime_(runtime) {}

Scheduler::~Scheduler() { Clear(); }

// The routine runs inside this call up to its first wait. One that never waits has ended before
// the handle is returned, and Stop then finds nothing under that id.
RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("StartCoroutine: " + Lifecycle::Describe(owner) +
                     (owner.IsDestroyed() ? " is destroyed" : " is on an inactive object") + "; the routine does not run");
        return {};
    }
    const std::uint64_t id = nextId_++;
    std::unique_ptr<detail::RoutineTask>& task = Place(tasks_, spareTasks_, id)->second;
    // A brand new node holds a null pointer; a spare one brings along the RoutineTask that Remove
    // reset.
    if (!task) task = std::make_unique<detail::RoutineTask>();
    detail::RoutineTask& started = *task;
    started.scheduler = this;
    started.id = id;
    started.owner = &owner;
    started.root = std::move(routine);
    started.current = started.root.handle_;
    started.root.handle_.promise().task = &started;
    // Taken before Resume, which may end the routine and reset the task.
    const RoutineHandle handle{id};
    Resume(started);
    return handle;
}

// The handle counts only together with its owner. Ids are not reused, so the handle of an ended
// routine cannot stop a later one.
void Scheduler::Stop(const Component& owner, RoutineHandle handle) {
    auto it = tasks_.find(handle.id);
    if (it != tasks_.end() && it->second->owner == &owner) Kill(*it->second);
}

void Scheduler::StopAll(const Component& owner) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, task] : tasks_)
        if (task->owner == &owner) ids.push_back(id);
    // Kill erases from tasks_, and the destructors of a routine's locals may erase more, hence the
    // list of ids and the new lookup for each.
    for (std::uint64_t id : ids) {
        auto it = tasks_.find(id);
        if (it != tasks_.end()) Kill(*it->second);
    }
}

// A rate that is not above 0 gives a single call. With delay 1 and rate 2 the calls fall due 1, 3,
// 5... seconds from now.
void Scheduler::Invoke(Component& owner, std::string_view name, double delay, double rate) {
    if (owner.IsDestroyed()) return;
    if (!owner.HasMethod(name)) {
        Log::Warning("Invoke: " + Lifecycle::Describe(owner) + " has no method registered as \"" + std::string(name) +
                     "\"; nothing scheduled");
        return;
    }
    Timer& timer = NewTimer(delay);
    timer.owner = &owner;
    timer.name.assign(name);
    timer.rate = rate;
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    std::erase_if(timers_, [&](const auto& entry) { return entry.second.owner == &owner && entry.second.name == name; });
}

void Scheduler::CancelInvokes(const Component& owner) {
    std::erase_if(timers_, [&](const auto& entry) { return entry.second.owner == &owner; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry.second.owner == &owner && (name.empty() || entry.second.name == name);
    });
}

// A timer without an owner is what marks a delayed destroy or deactivation in RunDue.
void Scheduler::DestroyLater(Object& target, double delay) { NewTimer(delay).target = Ref<Object>(&target); }

void Scheduler::DeactivateLater(GameObject& target, double delay) {
    Timer& timer = NewTimer(delay);
    timer.target = Ref<Object>(&target);
    timer.deactivate = true;
}

Scheduler::Timer& Scheduler::NewTimer(double delay) {
    const Time& time = runtime_.GetTime();
    Timer& timer = Place(timers_, spareTimers_, nextId_++)->second;
    // The name keeps its storage for the next delayed call.
    std::string name = std::move(timer.name);
    name.clear();
    // A spare node still carries its last timer's owner, target and rate, which must not leak into
    // the new one.
    timer = Timer{};
    timer.name = std::move(name);
    timer.setAt = time.time();
    timer.due = timer.setAt + SanitizeSeconds(delay);
    timer.seq = nextSeq_++;
    timer.frame = time.frameCount();
    return timer;
}

// The value stays in the node until NewTimer reuses it, so callers copy what they still need
// before running other code.
void Scheduler::Retire(Timers::iterator timer) { spareTimers_.push_back(timers_.extract(timer)); }

void Scheduler::Suspend(detail::RoutineTask& task, std::coroutine_handle<> at, detail::WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    const Time& time = runtime_.GetTime();
    // Resume continues at this frame, which may be nested inside the root routine.
    task.current = at;
    task.waiting = true;
    task.kind = kind;
    task.condition = std::move(condition);
    task.seq = nextSeq_++;
    task.frame = time.frameCount();
    seconds = SanitizeSeconds(seconds);
    // setAt comes from the clock that the wait runs on. For the other kinds neither setAt nor due
    // is read.
    if (kind == detail::WaitKind::ScaledSeconds) task.setAt = time.time();
    else if (kind == detail::WaitKind::UnscaledSeconds) task.setAt = time.unscaledTime();
    task.due = task.setAt + seconds;
}

bool Scheduler::IsDue(double due, double setAt, bool scaled) const {
    const Time& time = runtime_.GetTime();
    // A repeating call's span covers all its turns: each adds the error of the rate's float.
    return (scaled ? time.time() : time.unscaledTime()) >= due - Time::DueTolerance(due - setAt);
}

// Fractions make waits on the scaled and the unscaled clock comparable. At time 10.0 after a frame
// of 0.02 s, a due point of 9.985 gives (9.985 - 9.98) / 0.02 = 0.25. The clamp covers points
// before the frame and those let in early by the tolerance; a frame of no length gives 0, which
// leaves the order to seq.
double Scheduler::FrameFraction(double due, bool scaled) const {
    const Time& time = runtime_.GetTime();
    const double now = scaled ? time.time() : time.unscaledTime();
    const double span = scaled ? time.deltaTime() : time.unscaledDeltaTime();
    if (span <= 0.0) return 0.0;
    return std::clamp((due - (now - span)) / span, 0.0, 1.0);
}

// Works in two passes: first it collects what is due into a heap, then it runs the heap. Work
// scheduled by the second pass is not in the heap, apart from further turns of a repeating call.
void Scheduler::RunDue() {
    const std::int64_t frame = runtime_.GetTime().frameCount();
    // The lists keep their storage from frame to frame; taken here, so that a phase run
    // inside this one (none is) could not disturb them.
    std::vector<std::uint64_t> candidates;
    candidates.swap(candidates_);
    candidates.clear();
    std::vector<Ready> ready;
    ready.swap(ready_);
    ready.clear();
    // A heap with the earliest due on top.
    const auto later = [](const Ready& a, const Ready& b) { return b < a; };
    const auto push = [&](Ready r) {
        ready.push_back(r);
        std::push_heap(ready.begin(), ready.end(), later);
    };

    for (const auto& [id, task] : tasks_)
        if (task->waiting && !task->stopped && task->frame < frame && task->kind != detail::WaitKind::EndOfFrame)
            candidates.push_back(id);
    // Conditions are user code: they may start or stop routines, so each is looked up again.
    for (std::uint64_t id : candidates) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        detail::RoutineTask& task = *it->second;
        if (!task.waiting || task.stopped) continue;
        bool due = false;
        // Waits for the next frame or on a condition keep 0, so they run ahead of timed waits that
        // fell due partway through the frame.
        double at = 0.0;
        switch (task.kind) {
        case detail::WaitKind::ScaledSeconds:
            due = IsDue(task.due, task.setAt, true);
            at = FrameFraction(task.due, true);
            break;
        case detail::WaitKind::UnscaledSeconds:
            due = IsDue(task.due, task.setAt, false);
            at = FrameFraction(task.due, false);
            break;
        case detail::WaitKind::NextFrame: due = true; break;
        case detail::WaitKind::EndOfFrame: break;
        case detail::WaitKind::Until:
        case detail::WaitKind::While: {
            bool holds = true;
            // Held here while it runs: it may stop its own routine, which frees the task.
            std::function<bool()> condition = std::move(task.condition);
            const std::uint64_t seq = task.seq;
            Lifecycle::Guard(*task.owner, "a routine's wait condition", [&] { holds = !condition || condition(); });
            auto again = tasks_.find(id);
            // Past this point task may be touched only if it is still the same wait; otherwise its
            // storage may have been reset or given to another routine.
            if (again == tasks_.end() || again->second->seq != seq) continue;
            // A wait with an empty condition ends at its first check, for Until and While alike.
            due = task.kind == detail::WaitKind::Until ? holds : (!condition || !holds);
            task.condition = std::move(condition);
            break;
        }
        }
        if (due) push({at, task.seq, false, id});
    }
    // Nothing here calls user code, so the map can be walked directly.
    for (const auto& [id, timer] : timers_)
        if (timer.frame < frame && IsDue(timer.due, timer.setAt, true)) push({FrameFraction(timer.due, true), timer.seq, true, id});

    while (!ready.empty()) {
        std::pop_heap(ready.begin(), ready.end(), later);
        const Ready next = ready.back();
        ready.pop_back();
        if (!next.timer) {
            auto it = tasks_.find(next.id);
            if (it == tasks_.end()) continue;
            detail::RoutineTask& task = *it->second;
            // An entry run earlier in this loop may have stopped this routine; a different seq
            // means it is in another wait by now.
            if (task.waiting && !task.stopped && task.seq == next.seq) Resume(task);
            continue;
        }
        auto it = timers_.find(next.id);
        if (it == timers_.end() || it->second.seq != next.seq) continue;
        Timer& timer = it->second;
        if (!timer.owner) {
            // Copied out before Retire, as destroying or deactivating the object may set a timer
            // that reuses the node.
            const Ref<Object> target = timer.target;
            const bool deactivate = timer.deactivate;
            Retire(it);
            if (deactivate) {
                if (auto* object = dynamic_cast<GameObject*>(target.Get())) object->SetActive(false);
            } else if (Object* object = target.Get()) {
                Object::Destroy(object);
            }
            continue;
        }
        Component* owner = timer.owner;
        // A copy, because the method may cancel this timer or set a new one in its retired node.
        const std::string name = timer.name;
        // The next turn is set before the method is called, so the method can cancel its own
        // repetition. At time 10.0 after a frame of 0.1 s, a call due at 9.92 with rate 0.03 runs
        // at fractions 0.2, 0.5 and 0.8; its turn at 10.01 is left for a later frame. Each turn
        // goes through the heap, so other work due in between keeps its place.
        if (timer.rate > 0.0) {
            // A repeating call falls due again; a long frame may hold several of its turns.
            timer.due += timer.rate;
            timer.seq = nextSeq_++;
            if (IsDue(timer.due, timer.setAt, true)) push({FrameFraction(timer.due, true), timer.seq, true, next.id});
        } else {
            Retire(it);
        }
        owner->CallMethod(name);
    }
    candidates_.swap(candidates);
    ready_.swap(ready);
}

// There is no frame check here: a wait set earlier in this frame ends in this frame. One set
// during this pass is not in the list and waits for the next pass.
void Scheduler::RunEndOfFrame() {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> due;  // (seq, id)
    for (const auto& [id, task] : tasks_)
        if (task->waiting && !task->stopped && task->kind == detail::WaitKind::EndOfFrame) due.emplace_back(task->seq, id);
    std::sort(due.begin(), due.end());
    for (const auto& [seq, id] : due) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        detail::RoutineTask& task = *it->second;
        if (task.waiting && !task.stopped && task.seq == seq) Resume(task);
    }
}

// Takes the first entry anew each time, as freeing a routine may change the map. Timers go last,
// so that those set by destructors of a routine's locals are dropped too.
void Scheduler::Clear() {
    while (!tasks_.empty()) Remove(tasks_.begin()->first);
    timers_.clear();
}

// Sets running around the resume so that Kill only marks the task, which keeps the reference valid
// until the checks below. Afterwards the routine has ended, was stopped, or sits in a new wait
// recorded by Suspend.
void Scheduler::Resume(detail::RoutineTask& task) {
    task.waiting = false;
    task.running = true;
    task.current.resume();
    task.running = false;
    const Routine::Handle root = task.root.handle_;
    if (root.done()) {
        // The exception is logged and goes no further, so it ends this routine alone and the phase
        // goes on with the others.
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("a routine of " + Lifecycle::Describe(*task.owner) + " threw: " + e.what());
            } catch (...) {
                Log::Error("a routine of " + Lifecycle::Describe(*task.owner) + " threw");
            }
        }
        Remove(task.id);
    } else if (task.stopped) {
        Remove(task.id);
    }
}

void Scheduler::Kill(detail::RoutineTask& task) {
    // A routine cannot be destroyed while it runs (it stopped itself, or destroyed or
    // deactivated its object): it is freed once it suspends.
    if (task.running) task.stopped = true;
    else Remove(task.id);
}

void Scheduler::Remove(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Out of the map before the frame goes, as its locals' destructors may call back in.
    Tasks::node_type node = tasks_.extract(it);
    *node.mapped() = detail::RoutineTask{};
    // Offered for reuse only after the reset, so a routine started by one of those destructors
    // cannot be given this node.
    spareTasks_.push_back(std::move(node));
}

}
