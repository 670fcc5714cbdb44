#pragma once

#include "tests/crawler/Moves.h"
#include "tests/crawler/ScreenReading.h"

#include "app/Frontend.h"

#include <engine/core/Event.h>
#include <engine/core/Log.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace crawler {

// Sets the game up before it boots (a test plants a fault there); what it answers (a
// subscription to the scene loads) lives as long as the game.
using GameSetup = std::function<engine::Subscription(stallwend::app::Frontend&)>;

// The game as the walk plays it: the front end on stores in memory (forked copies cannot share a
// database file), its clock moving with the frames as in a script run, booted on the seed, so
// that the same commands lead to the same state here and in `stallwend --script`.
class CrawlGame {
public:
    struct Ran {
        bool done = true;   // every command ran
        bool quit = false;  // the game ended
        std::string error;  // what the command that failed said
        // The commands as played: a move's own, then the wait its settling took.
        std::vector<std::string> commands;
    };

    CrawlGame(std::uint64_t seed, const GameSetup& setup);

    // Runs the commands through the front end's command table, up to the first that fails or
    // ends the game.
    Ran Run(const std::vector<std::string>& commands);
    // Plays the move, then (for a move that settles) runs the game on until the screen has
    // settled, which the answer's commands end with as one wait.
    Ran Play(const Move& move, const MoveTimes& times);
    ScreenReading Read();
    engine::Runtime& runtime() { return frontend_->runtime(); }
    // The log's length now, and its lines after such a mark.
    std::size_t LogMark();
    std::vector<engine::LogLine> LogSince(std::size_t mark);

private:
    std::ostringstream out_;
    std::unique_ptr<stallwend::app::Frontend> frontend_;
    engine::Subscription setup_;
};

}
