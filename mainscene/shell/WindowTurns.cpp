#include "mainscene/shell/WindowTurns.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

void WindowTurns::Add(std::string name, std::function<bool()> open, WindowQueue::Tutorial during) {
    if (!open) return;
    // The same window asked for again keeps its place in line with what was asked last.
    auto same = std::find_if(line_.begin(), line_.end(), [&](const Entry& entry) { return entry.name == name; });
    if (same != line_.end()) {
        same->open = std::move(open);
        same->during = during;
        return;
    }
    line_.push_back({std::move(name), std::move(open), during});
}

void WindowTurns::Step(const Screen& screen) {
    if (!screen.free || screen.now - openedAt_ < SETTLE_TIME - 1e-9) return;
    // A window with nothing left to show gives its turn to the next at once.
    while (!line_.empty()) {
        auto turn = std::find_if(line_.begin(), line_.end(), [&](const Entry& entry) {
            return !screen.tutorialRuns || entry.during == WindowQueue::Tutorial::Opens;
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

std::vector<std::string> WindowTurns::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : line_) names.push_back(entry.name);
    return names;
}

}
