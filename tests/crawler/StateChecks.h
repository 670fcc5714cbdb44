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

}
