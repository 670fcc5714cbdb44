#pragma once

#include "ui/Window.h"

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// The view under a play scene's windows (the main view's shell, the race HUD), as the window
// manager tells and asks it: it takes itself away when the first window opens and comes back
// when the last one closes, and nothing in between.
class WindowView {
public:
    virtual ~WindowView() = default;
    // The first window opened, taking the view as it declares.
    virtual void WindowsOpened(ViewTake take) = 0;
    // The last window closed: the view comes back as it stands now.
    virtual void WindowsClosed() = 0;
    // The counters come in (or leave) as the window on top wants them (Window::counters), and come
    // back when the last window that took them away closes. A view without counters of its own
    // over its windows leaves them as they are.
    virtual void ShowCounters(bool) {}
    // Whether a window that opens by itself may come now: the view is settled and the player is
    // not in the middle of something on it.
    virtual bool FreeForAWindow() const = 0;
    // Whether a tutorial runs, during which only the windows its steps wait for open by themselves.
    virtual bool TutorialRuns() const { return false; }
    // Whether the control is the view's own play that goes on under a window, while it serves that
    // play (the running race's jump area and power-ups, not once the horse has finished). Asked at
    // each touch, so that the answer ends with the play, also under a window that came before.
    virtual bool LiveUnderWindows(const engine::GameObject&) const { return false; }
};

}
