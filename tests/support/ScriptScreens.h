#pragma once

#include <algorithm>
#include <optional>
#include <regex>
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

// Whether the screen lists the button answering (not "(disabled)").
inline bool Answers(const std::string& screen, const std::string& button) {
    const std::string line = " button " + button + ":";
    for (std::size_t at = screen.find(line); at != std::string::npos; at = screen.find(line, at + 1)) {
        const std::size_t end = screen.find('\n', at);
        if (screen.substr(at, end - at).find("(disabled)") == std::string::npos) return true;
    }
    return false;
}

// The first screen at or after from whose command line starts with the text; the screens' count
// when there is none.
inline std::size_t ScreenOf(const std::vector<std::string>& screens, const std::string& command, std::size_t from = 0) {
    for (std::size_t i = from; i < screens.size(); ++i)
        if (screens[i].rfind("> " + command, 0) == 0) return i;
    return screens.size();
}

// The names the results board's rows show on the screen, by row; a row that shows only its
// number gives "".
inline std::vector<std::string> BoardRows(const std::string& screen) {
    std::vector<std::string> rows;
    const std::regex row(R"(\n  label Row[1-5]: [1-5]\. ?([^\n]*))");
    for (std::sregex_iterator it(screen.begin(), screen.end(), row), end; it != end; ++it) rows.push_back((*it)[1]);
    return rows;
}

// What a run's screens show wrong on the results board of a race of `runners`, each the first
// screen that shows it (empty when none does). A numbered row without its runner stands only
// beside the waiting line, which goes once every runner is in; once the results count down
// ("Next race in") neither comes back; and where the screen shows `next` (what follows the
// results) the board, leaving, has no count.
struct BoardFaults {
    std::string bareRow, waitingForNobody, afterTheRace, leavingCount;
    bool allIn = false, leaving = false;
    // Every runner's name the board showed.
    std::vector<std::string> names;

    // Each fault found, said and followed by its screen; empty when there is none.
    std::string Said() const {
        std::string said;
        const auto add = [&](const std::string& screen, const char* what) {
            if (!screen.empty()) said += std::string(what) + ":\n" + screen + "\n";
        };
        add(bareRow, "a row without its runner, and no waiting line");
        add(waitingForNobody, "the waiting line, every runner in");
        add(afterTheRace, "a row without its runner or the waiting line, once the results count down");
        add(leavingCount, "a count on the board that leaves");
        return said;
    }
};

inline BoardFaults BoardFaultsOf(const std::vector<std::string>& screens, std::size_t runners, const std::string& next) {
    const auto note = [](std::string& fault, const std::string& screen) {
        if (fault.empty()) fault = screen;
    };
    BoardFaults faults;
    bool over = false;
    for (const std::string& screen : screens) {
        const std::vector<std::string> rows = BoardRows(screen);
        std::size_t in = 0;
        for (const std::string& row : rows)
            if (!row.empty()) {
                ++in;
                if (std::find(faults.names.begin(), faults.names.end(), row) == faults.names.end())
                    faults.names.push_back(row);
            }
        const bool waiting = ScreenHas(screen, "label Timer: Waiting for players to finish...\n");
        over = over || ScreenHas(screen, "label Timer: Next race in ");
        if (in < rows.size() && !waiting) note(faults.bareRow, screen);
        if (in == runners && waiting) note(faults.waitingForNobody, screen);
        if (over && (in < rows.size() || waiting)) note(faults.afterTheRace, screen);
        faults.allIn = faults.allIn || in == runners;
        if (!rows.empty() && ScreenHas(screen, next)) {
            faults.leaving = true;
            if (ScreenHas(screen, "label Timer: ")) note(faults.leavingCount, screen);
        }
    }
    return faults;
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
