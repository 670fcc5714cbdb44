#include "ui/WindowLine.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

void WindowLine::Add(std::string name, std::function<bool()> open, Tutorial during) {
    if (!open) return;
    auto same = std::find_if(line_.begin(), line_.end(), [&](const Entry& entry) { return entry.name == name; });
    if (same != line_.end()) {
        same->open = std::move(open);
        same->during = during;
        return;
    }
    line_.push_back({std::move(name), std::move(open), during});
}

void WindowLine::Step(const Screen& screen) {
    // The tutorial's own windows open as it asks, over any window open (a step waits for them):
    // only a change of scene holds them back.
    const bool free = screen.tutorialRuns ? screen.freeForTutorial
                                          : screen.free && screen.now - openedAt_ >= SETTLE_TIME - 1e-9;
    if (!free) return;
    // A window with nothing left to show gives its turn to the next at once.
    while (!line_.empty()) {
        auto turn = std::find_if(line_.begin(), line_.end(), [&](const Entry& entry) {
            return !screen.tutorialRuns || entry.during == Tutorial::Opens;
        });
        if (turn == line_.end()) return;
        const std::function<bool()> open = std::move(turn->open);
        line_.erase(turn);
        if (open()) {
            openedAt_ = screen.now;
            return;
        }
    }
}

std::vector<std::string> WindowLine::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : line_) names.push_back(entry.name);
    return names;
}

}
