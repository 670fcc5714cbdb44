#pragma once

#include <string>
#include <vector>

namespace test {

// The screens a script run printed, one per command that ran the game, each from its "> " line.
inline std::vector<std::string> ScriptScreens(const std::string& printed) {
    std::vector<std::string> screens;
    const std::string out = "\n" + printed;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t next = out.find("\n> ", at + 1);
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next == std::string::npos ? out.size() : next;
    }
    return screens;
}

// One command of a script run: its line without the "> ", and what the game printed after that
// line up to the next command's (from the line's own end, so it starts with a newline).
struct ScriptStep {
    std::string command;
    std::string printed;
};

inline std::vector<ScriptStep> ScriptSteps(const std::string& printed) {
    const std::string out = "\n" + printed;
    std::vector<ScriptStep> steps;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t lineEnd = out.find('\n', at + 1);
        const std::size_t next = out.find("\n> ", lineEnd);
        steps.push_back({out.substr(at + 3, lineEnd - at - 3),
                         out.substr(lineEnd, (next == std::string::npos ? out.size() : next) - lineEnd)});
        at = lineEnd;
    }
    return steps;
}

inline bool ScreenHas(const std::string& screen, const std::string& part) { return screen.find(part) != std::string::npos; }

}
