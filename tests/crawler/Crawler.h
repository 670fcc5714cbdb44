#pragma once

#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/Finding.h"
#include "tests/crawler/Moves.h"
#include "tests/crawler/StartProfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crawler {

// The preset walks, whose coverage each start's floor holds; a walk with limits of its own has none.
enum class WalkPreset { Custom, Short, Long };

// The quick player's moves: after a tap that opens something (a window, a view), a second tap of
// each control then answering, a few frames after the first, before anything has settled; each
// result is checked as any state (it is not walked on from). Each opening is tried once a walk:
// the same button from the same screen opens the same thing.
struct QuickMoves {
    enum class Scope {
        None,
        MapButtonsAtTheStart,  // the map's own buttons, from the start's state
        EveryOpening,          // every tap that opens something, at every state walked
    };
    Scope scope = Scope::None;
    std::vector<std::string> starts;  // the starts they are tried from; none named: every start
    std::vector<int> gaps = {1, 3, 7, 15};  // frames between the two taps
};

struct WalkLimits {
    WalkPreset preset = WalkPreset::Custom;
    int depth = 3;       // moves from the start
    int states = 100;    // distinct states walked from one start
    int homeMoves = 5;   // the longest way home looked for (a first launch: three profile steps, a touch, the skip)
    int jobs = 4;        // forked copies expanding states at once
    std::uint64_t seed = 7;
    bool trace = false;  // keep a line for every state walked
    // From a start where a tutorial step runs, the most moves of the walk along the tutorial's own
    // way (WalkTheSteps); 0 walks none.
    int stepLeads = 400;
    MoveTimes times;
    QuickMoves quick;
    // After a move that ends something (a window's close, a view's way back, a change of scene),
    // each control of what it ends that answered before it is tapped again this many frames after
    // it, at each gap in a copy of its own, once a walk for the same move on the same screen; a
    // tap it takes that leads elsewhere than the move alone is a finding. Along the tutorial's
    // way, after each step's own move, every control that answers then and that no step shows it
    // asks for is tapped the same way. None: no such taps.
    std::vector<int> closeGaps = {1, 3, 7, 15};
    std::vector<int> stepGaps = {5, 10, 15, 25};
};

// What a walk from one start covered.
struct Coverage {
    int states = 0;
    int screens = 0;
    int deepest = 0;             // the most moves from the start to a walked state
    bool stoppedByBudget = false;  // the state budget ended the walk before its depth did
    std::vector<std::string> buttonsSeen;    // "scene: name" of every button seen answering
    std::vector<std::string> buttonsTapped;  // "scene: name" of every button the walk tapped
    // Along the tutorial's own way: the states whose controls were tried, the controls tried, the
    // steps met and whether the tutorial came to its end.
    int stepStates = 0;
    int stepControls = 0;
    std::vector<std::string> steps;
    bool stepsCompleted = false;
    // The quick moves: the openings tried, the second taps made, and the states they reached
    // that the walk's settled moves had not.
    int quickOpenings = 0;
    int quickTaps = 0;
    int quickStates = 0;
    // The taps after closes: the closes tried and the second taps made; along the tutorial's way,
    // the steps' own moves after which controls were tapped, and those taps.
    int closes = 0;
    int closeTaps = 0;
    int stepActions = 0;
    int stepTaps = 0;
};

struct StartWalk {
    std::string start;
    Coverage coverage;
    std::vector<Finding> findings;  // in the order found; each known fault marked
    // With the trace on: each state walked, as its path, whether it has a way home, and the way.
    std::vector<std::string> trace;
    double seconds = 0;
};

// Plays the built game from a start profile through the front end's command table, breadth
// first: a state is the path of commands that reached it, its moves are those WalkMoves lists,
// and a state whose fingerprint was seen is not walked again. Every state reached is checked: a
// way home within a few moves, one window at a time (none beside the answering controls of the
// view under it, no two answering), no arrow at what does not answer, no countdown standing still
// (a new state's, watched 10 s in a copy), no raw text, a quiet log, still one of the game's
// scenes; a preset walk that covers less than its start's floor fails too.
//
// Replaying each path from a first launch would cost the start's boot and play for every state,
// and a move tried from a state must not change that state for the next move. So the walk keeps
// the start's state in a process of its own and forks it: to expand a state a copy replays only
// the state's path from the start (a few moves, milliseconds of frames), and each move is tried
// in a copy of that copy, which is then thrown away; the way home is looked for the same way. A
// copy that crashes or is stopped by a sanitizer takes nothing else with it, and the walk
// reports the path that did it. Copies of the states of one depth run `jobs` at a time.
class Crawler {
public:
    explicit Crawler(WalkLimits limits, GameSetup setup = {});

    // The whole walk from the start, run in a forked copy of this process: nothing of the
    // game's runtime is left here, and a crash during the start is reported, not suffered.
    StartWalk Walk(const StartProfile& start) const;
    // What the checks find at the state the path reaches from the start (a test keeps a path
    // to a fault this way); a path that cannot be played is an unreplayable finding.
    std::vector<Finding> CheckPath(const StartProfile& start, const std::vector<std::string>& path) const;

    const WalkLimits& limits() const { return limits_; }

private:
    WalkLimits limits_;
    GameSetup setup_;
};

}
