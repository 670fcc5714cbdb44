#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crawler {

enum class FindingKind {
    DeadEnd = 0,       // no way back home within the home search's moves
    RawText = 1,       // a term without its text, a button without a label, a literal line break, a placeholder
    LogLine = 2,       // a warning or an error in the game's log
    Crash = 3,         // the game crashed, hung or a sanitizer stopped it
    NotAGame = 4,      // the active scene is none of the game's
    GameEnded = 5,     // a tap (not the back key) ended the game
    Unreplayable = 6,  // a path did not lead where it led before, or a start cannot be reached
    WindowOverView = 7,    // a window stands over a view whose own controls answer beside it
    TwoWindows = 8,        // two windows answer at once
    CoveredArrow = 9,      // an arrow points at a control that does not answer or that a window covers
    StillCountdown = 10,   // a countdown on the screen stands still while the game runs
    BelowFloor = 11,       // a walk covered fewer states or screens than its start's floor
    StrandedStep = 12,     // a tutorial step runs and nothing it asks for can be tapped, now or after a wait
    SpentOutsideStep = 13, // a tap during a step, of a control the step does not ask for, changed a bank or a horse
    AnsweredAfterClose = 14, // a tap a few frames after a move was taken by what the move closed, or by a finished step
};

std::string_view KindName(FindingKind kind);
// The parts as a finding words them: "a", "a and b", "a, b and c".
std::string Enumerated(const std::vector<std::string>& parts);
std::string Enumerated(const std::vector<int>& numbers);
// The path's last tap ("tap ChatClose"); empty when it taps nothing.
std::string_view LastTap(const std::vector<std::string>& path);

// Something wrong with a state the walk reached, with the commands that reach it from the start.
struct Finding {
    FindingKind kind = FindingKind::DeadEnd;
    // What is wrong: the line that shows a raw text, the log line, how the game ended.
    std::string detail;
    std::string start;
    std::vector<std::string> path;
    // What the screen showed (for a crash, the end of the game's standard error).
    std::string screen;
    // The entry of the known findings that it matches, when it is one of them.
    std::string known;
};

}
