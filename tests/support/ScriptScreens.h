#pragma once

#include <optional>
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

inline bool ScreenHas(const std::string& screen, const std::string& part) { return screen.find(part) != std::string::npos; }

// The first screen at or after from whose command line starts with the text; the screens' count
// when there is none.
inline std::size_t ScreenOf(const std::vector<std::string>& screens, const std::string& command, std::size_t from = 0) {
    for (std::size_t i = from; i < screens.size(); ++i)
        if (screens[i].rfind("> " + command, 0) == 0) return i;
    return screens.size();
}

// The first screen at or after from that shows the text; the screens' count when there is none.
inline std::size_t ScreenWith(const std::vector<std::string>& screens, const std::string& part, std::size_t from = 0) {
    for (std::size_t i = from; i < screens.size(); ++i)
        if (ScreenHas(screens[i], part)) return i;
    return screens.size();
}

// The value the prefs command lists for the key, whatever its store and type, or none.
inline std::optional<std::string> ListedPref(const std::string& screen, const std::string& key) {
    const std::size_t at = screen.find(" " + key + " (");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t eq = screen.find(" = ", at);
    return screen.substr(eq + 3, screen.find('\n', eq) - eq - 3);
}

}
