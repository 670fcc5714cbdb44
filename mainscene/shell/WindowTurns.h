#pragma once

#include "core/hub/WindowQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// The line of the windows that open by themselves, as the shell keeps it: first come, first
// shown, one at a time. The shell says each frame whether the screen is free for the next.
class WindowTurns {
public:
    // After a window opens, the next one waits this long at least, so that the first stands on
    // the screen (its items come in after a delay) before the screen is asked again.
    static constexpr double SETTLE_TIME = 1.0;

    struct Screen {
        bool free = false;        // no window, message, change or touch in the way
        bool tutorialRuns = false;  // the main-scene tutorial runs: only the windows it leads to open
        double now = 0;           // unscaled time
    };

    void Add(std::string name, std::function<bool()> open, WindowQueue::Tutorial during);
    // Opens the first window in line that the screen lets through, when it is free.
    void Step(const Screen& screen);
    bool Waiting() const { return !line_.empty(); }
    // The names in line, first first.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        std::function<bool()> open;
        WindowQueue::Tutorial during;
    };
    std::vector<Entry> line_;
    double openedAt_ = -SETTLE_TIME;
};

}
