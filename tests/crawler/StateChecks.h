#pragma once

#include "tests/crawler/Finding.h"
#include "tests/crawler/ScreenReading.h"

#include <engine/core/Log.h>

#include <string>
#include <vector>

namespace crawler {

// What is wrong with a state, before the way home is looked for.
struct Problem {
    FindingKind kind;
    std::string detail;
};

// Texts on the screen that a player should never read: a term shown as it is (or a parameter
// marker left in it), a button with no label (unless the scene marks it as an icon), a line break
// written out as "\n", or the horses' placeholder name outside the field that renames a horse.
std::vector<Problem> RawTexts(const ScreenReading& screen);
// The game's log lines of warning or error level: the localisation's missing-term reports are raw
// texts, the lines the game is known to log are left out, the others are log findings.
std::vector<Problem> LogProblems(const std::vector<engine::LogLine>& lines);
// A scene a player can be in: the boot, the loading scene, the profile screen, the two play scenes.
bool IsGameScene(const std::string& scene);
// What the screen shows wrong on its own, with the log lines since the move: the raw texts and
// log lines above, a scene that is none of the game's, and the windows' and arrows' problems below.
std::vector<Problem> ScreenProblems(const ScreenReading& screen, const std::vector<engine::LogLine>& lines);
// One window at a time: a window open while controls of the view under it answer (the view's
// own, not the developer tools or the tutorial's skip), and two windows whose controls answer at
// once (a window opened from another is fine while the lower one answers nothing).
std::vector<Problem> WindowProblems(const ScreenReading& screen);
// An arrow that points at a control which does not answer, or which stands outside the windows
// open over it.
std::vector<Problem> ArrowProblems(const ScreenReading& screen);

// A label that counts time down to the second ("1m 48s", "0:05", a timer's "Next race in 10").
struct Countdown {
    std::string name;
    std::string text;
};
std::vector<Countdown> Countdowns(const ScreenReading& screen);
// The countdowns of `before` that `after` (the screen some seconds of running game later) still
// shows with the same text.
std::vector<Problem> StillCountdowns(const ScreenReading& before, const ScreenReading& after, double seconds);

}
