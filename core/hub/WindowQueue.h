#pragma once

#include <functional>
#include <string>

namespace QuillmoorGames::Stallwend {

// The one place where the windows that open by themselves (offers, the events window, a level-up,
// a prize draw, a notice, a question) wait their turn. The main view's shell serves it: a window
// waits while any window is open, while a message waits for the player's touch, during a change
// of scene or view, during the main-scene tutorial (but for the windows its steps lead to), and
// until the screen has gone untouched for a moment, so that it never takes a tap meant for what
// lies under it; then the first in line opens, one at a time.
class WindowQueue {
public:
    enum class Tutorial { Waits, Opens };

    virtual ~WindowQueue() = default;
    // open runs once, at the window's turn, and answers whether it opened a window (false: it has
    // nothing to show any more, and the next in line needs no wait). A second window of a name
    // already waiting replaces the first.
    virtual void ShowWhenFree(std::string name, std::function<bool()> open, Tutorial during = Tutorial::Waits) = 0;
};

// The one call of a window that opens by itself: it waits its turn in the scene's queue, or
// opens at once in a scene without one (a scene with no main view).
void ShowWhenFree(std::string name, std::function<bool()> open,
                  WindowQueue::Tutorial during = WindowQueue::Tutorial::Waits);

}
