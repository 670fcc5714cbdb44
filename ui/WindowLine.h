#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The line of the windows that open by themselves (offers, the events window, a level-up, a
// prize draw, a notice, a question), as the window manager keeps it: first come, first shown,
// one at a time. The manager says each frame whether the screen is free for the next.
class WindowLine {
public:
    // Whether a window opens during the main-scene tutorial: the windows its steps wait for open
    // as the tutorial asks; the others wait for its end.
    enum class Tutorial { Waits, Opens };

    // After a window opens, the next one waits this long at least, so that the first stands on
    // the screen (its items come in after a delay) before the screen is asked again.
    static constexpr double SETTLE_TIME = 1.0;

    struct Screen {
        bool free = false;          // no window, message, change or touch in the way
        bool freeForTutorial = false;  // no change of scene: enough for a window the tutorial waits for
        bool tutorialRuns = false;  // only the windows the tutorial waits for open
        double now = 0;             // unscaled time
    };

    // open runs once, at the window's turn, and answers whether it opened a window (false: it has
    // nothing to show any more, and the next in line needs no wait). The same window asked for
    // again keeps its place in line with what was asked last.
    void Add(std::string name, std::function<bool()> open, Tutorial during);
    // Opens the first window in line that the screen lets through.
    void Step(const Screen& screen);
    bool Waiting() const { return !line_.empty(); }
    // The names in line, first first.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        std::function<bool()> open;
        Tutorial during;
    };
    std::vector<Entry> line_;
    double openedAt_ = -SETTLE_TIME;
};

}
