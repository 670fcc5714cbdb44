/*
 * Delays an action by wrapping it in a coroutine started on the given component.
 */
#include "core/common/ComponentExtensions.h"

namespace QuillmoorGames::Stallwend {

namespace {

// Parameters are taken by value because the coroutine outlives the call that made it.
engine::Routine RunAfter(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    action();
}

}

engine::RoutineHandle ComponentExtensions::PerformActionAfterDelay(engine::Component& component,
                                                                   std::function<void()> action, float delay) {
    return component.StartCoroutine(RunAfter(std::move(action), delay));
}

}
