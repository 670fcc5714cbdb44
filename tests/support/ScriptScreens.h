#pragma once

#include <string>
#include <vector>

namespace test {

// The screens a front-end script printed, one per command that ran the game, each from its
// "> " line.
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

inline bool Shows(const std::string& screen, const std::string& part) { return screen.find(part) != std::string::npos; }

}
