#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace QuillmoorGames::Stallwend {

class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    // Runs the action once after `delay` seconds of game time, on a routine owned by the
    // component (so it does not run if the component's object goes away first).
    static engine::RoutineHandle PerformActionAfterDelay(engine::Component& component, std::function<void()> action,
                                                         float delay);
};

}
