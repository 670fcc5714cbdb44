#pragma once

#include "ui/Window.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace test {

// A panel shown as the game shows it: its window (on the panel's anchor) opened through the scene's
// manager, the show with it. A panel shown past the manager answers nothing.
inline bool OpenPanel(const engine::Component& panel, const std::function<void()>& show) {
    auto* window = QuillmoorGames::Stallwend::Window::On(panel.gameObject());
    return window && window->Open(nullptr, show);
}

inline void ClosePanel(const engine::Component& panel, const std::function<void()>& hide) {
    if (auto* window = QuillmoorGames::Stallwend::Window::On(panel.gameObject()))
        window->Close(hide);
    else
        hide();
}

}
