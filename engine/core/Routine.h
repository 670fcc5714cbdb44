#pragma once

#include "engine/core/RoutineFrames.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
struct RoutineTask;
template <class T>
struct IsRoutineWait;
}

// A routine: a C++20 coroutine started on a component with StartCoroutine, which owns it.
// The code before its first co_await runs inside StartCoroutine; it then resumes in the
// frame phase its wait belongs to. It may co_await the waits below or another Routine,
// which runs at once up to its own first wait and resumes the caller when it finishes.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        // Frames are kept for the next routine rather than freed (see RoutineFrames).
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        // Only the engine's waits and other routines can be awaited: anything else would
        // suspend the routine with nothing to resume it.
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            static_assert(detail::IsRoutineWait<std::remove_cvref_t<Awaitable>>::value,
                          "a Routine can co_await WaitForSeconds, WaitForSecondsRealtime, NextFrame, EndOfFrame, "
                          "WaitUntil, WaitWhile or another Routine (as an rvalue)");
            return std::forward<Awaitable>(awaitable);
        }
        void unhandled_exception() { error = std::current_exception(); }

        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Destroying a routine destroys its frame and, through it, any routine it is awaiting.
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a nested routine: it runs now, and the caller resumes when it finishes.
    auto operator co_await() && {
        struct Nested {
            Routine child;
            bool await_ready() const noexcept { return !child.handle_; }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.handle_.promise().task = parent.promise().task;
                child.handle_.promise().continuation = parent;
                return child.handle_;
            }
            void await_resume() {
                if (child.handle_ && child.handle_.promise().error)
                    std::rethrow_exception(child.handle_.promise().error);
            }
        };
        return Nested{std::move(*this)};
    }

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started routine, as StopCoroutine takes it. Empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { ScaledSeconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, While };
// Records what the suspended routine waits for; it resumes when that is due.
void Suspend(Routine::Handle at, WaitKind kind, double seconds = 0.0, std::function<bool()> condition = {});

template <WaitKind Kind>
struct TimedWait {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const { Suspend(at, Kind, seconds); }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const { Suspend(at, Kind); }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct ConditionWait {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const { Suspend(at, Kind, 0.0, condition); }
    void await_resume() const noexcept {}
};
}

// Scaled time: due once Time::time has advanced by seconds (within Time::DueTolerance).
struct WaitForSeconds : detail::TimedWait<detail::WaitKind::ScaledSeconds> {};
// Unscaled time, so it also runs out while the time scale is 0.
struct WaitForSecondsRealtime : detail::TimedWait<detail::WaitKind::UnscaledSeconds> {};
// Resumes in the routine phase of the next frame.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resumes at the end of the frame (before deferred destroys), e.g. for a screen capture.
struct EndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
// Checked from the next frame's routine phase on; resumes once the condition holds.
struct WaitUntil : detail::ConditionWait<detail::WaitKind::Until> {};
// Checked from the next frame's routine phase on; resumes once the condition stops holding.
struct WaitWhile : detail::ConditionWait<detail::WaitKind::While> {};

namespace detail {
template <class T>
struct IsRoutineWait : std::false_type {};
template <>
struct IsRoutineWait<Routine> : std::true_type {};
template <>
struct IsRoutineWait<WaitForSeconds> : std::true_type {};
template <>
struct IsRoutineWait<WaitForSecondsRealtime> : std::true_type {};
template <>
struct IsRoutineWait<NextFrame> : std::true_type {};
template <>
struct IsRoutineWait<EndOfFrame> : std::true_type {};
template <>
struct IsRoutineWait<WaitUntil> : std::true_type {};
template <>
struct IsRoutineWait<WaitWhile> : std::true_type {};
}

}
