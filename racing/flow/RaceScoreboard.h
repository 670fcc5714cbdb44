#pragma once

#include <string>

namespace RacingScripts {

// The results board as the race run fills it (found by type): finishers' names in the order
// the master placed them, and the results time left every frame of the results.
class RaceScoreboard {
public:
    virtual ~RaceScoreboard() = default;
    // A race starts: the last race's finishers go, and the waiting line comes back.
    virtual void Clear() = 0;
    virtual void AddPlayerToScoreboard(const std::string& playerName) = 0;
    // How many horses run the race (a race of three has three rows): the rows beyond stay empty.
    virtual void SetRunners(int runners) = 0;
    virtual void UpdateTimeText(float time) = 0;
    // While the results wait (the race tutorial holds them for its claim) no count shows: a
    // count that stood still would read as the game hanging.
    virtual void HideTimeText() = 0;
};

}
