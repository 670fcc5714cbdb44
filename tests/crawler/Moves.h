#pragma once

#include "tests/crawler/ScreenReading.h"

#include <string>
#include <string_view>
#include <vector>

namespace crawler {

// One move of the walk: the front end's commands that make it, the button it taps (if any), and
// whether the game then runs on until the screen settles.
struct Move {
    std::vector<std::string> commands;
    std::string button;
    bool settles = true;
};

struct MoveTimes {
    // After a tap, a drag, a typed line or a key, the game runs on in steps until the screen's
    // controls have stayed the same for `quiet` seconds (at most `most`), so that what the move
    // brings in has come in, a panel's move or a dialog's delay included: a screen caught in
    // between would read as the same state as one where nothing more comes.
    double step = 0.25;
    double quiet = 1.5;
    double most = 8;
    // The walk's own move of waiting.
    double wait = 2;
    // The longest wait the way home takes in one move: a loading screen, a timer.
    double homeWait = 6;
};

// The moves the walk tries from the screen: a tap of every listed button that answers (by its
// name, or by its number where several share the name), an input field tapped with a line typed
// and submitted, every drag item that answers dragged onto every drop zone, a touch in the middle
// of the screen where a message waits for one, the back key and a wait.
std::vector<Move> WalkMoves(const ScreenReading& screen, const MoveTimes& times);
// The moves a way home is made of, in the order they are tried: the buttons that say they lead
// back or on (close, back, OK, home, later, a dialog's yes, no or claim, go and the like), the buttons an
// arrow points at, then the touch a message waits for, the back key and a wait.
std::vector<Move> HomeMoves(const ScreenReading& screen, const MoveTimes& times);
// The quick player's second taps: a tap of each control listed as answering (by its name, or by
// its number where several share the name), but for those that answer over everything on purpose.
std::vector<Move> SecondTaps(const ScreenReading& screen);
// Whether the button is one of the map's own: Menu, Stables, Horse shop, Quests, Events, My horse.
bool IsMapButton(std::string_view name);
// Home: the main map with every one of its own buttons answering and no window open over it.
// The race scene is never home: its Home button is a move, and a way home leads to the map.
bool IsHome(const ScreenReading& screen);
// Whether the button's name or text says that it leads back or on ("CloseMenu", "Later", "OK").
bool LeadsBack(const engine::ui::DrawnWidget& button);
// The move as a finding tells it: a tap of the button it taps by name ("tap GoButton"), else its
// first command ("key escape").
std::string MoveText(const Move& move);
// A tap of the button by the name the player reads, unless another control shares it (then by
// its number).
std::string TapOf(const ScreenReading& screen, const engine::ui::DrawnWidget& button);
// The lower-case words of an object name ("QuestAchievedLaterButton", "OKButton", "Button_Go")
// or of a text.
std::vector<std::string> Words(std::string_view text);

}
