#pragma once

#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/Moves.h"

#include <optional>
#include <string>
#include <vector>

namespace crawler {

// The commands of a way home from the game's present state (empty when it is home), made of at
// most `moves` home moves; none when there is no such way. Each move is tried in a forked copy,
// so the game here stays where it is; the back key that ends the game leads nowhere, and a move
// that changes nothing is not followed.
std::optional<std::vector<std::string>> WayHome(CrawlGame& game, const ScreenReading& here, int moves,
                                                const MoveTimes& times);

}
