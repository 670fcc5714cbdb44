/*
 * Drives one booted front end by text commands and reports what they led to. Run executes the
 * commands in turn, their output landing in out_; Play builds on Run, adding short waits until the
 * screen's fingerprint stops changing. Read and the log methods look at the same runtime, so a
 * caller takes its LogMark before a move and passes it to LogSince afterwards.
 */
#include "tests/crawler/CrawlGame.h"

#include <engine/prefs/Stores.h>
#include <engine/text/NumberText.h>

namespace crawler {

CrawlGame::CrawlGame(std::uint64_t seed, const GameSetup& setup) {
    stallwend::app::Options options;
    options.seed = seed;
    frontend_ = std::make_unique<stallwend::app::Frontend>(options, out_, engine::prefs::Stores::InMemory());
    frontend_->UseSimulatedClock();
    // The walk reads the log itself; a copy's standard error is kept for what crashes.
    frontend_->runtime().Logs().echo = false;
    // Must come before Boot, so that what the setup plants is in place while the game boots.
    // setup_ is declared after frontend_, so the subscription is destroyed first.
    if (setup) setup_ = setup(*frontend_);
    frontend_->Boot();
}

CrawlGame::Ran CrawlGame::Run(const std::vector<std::string>& commands) {
    Ran ran;
    for (const std::string& command : commands) {
        // Emptied before each command, so that an error quotes the output of the failing command
        // alone.
        out_.str("");
        if (!frontend_->Execute(command)) {
            ran.done = false;
            ran.error = command + ": " + out_.str();
            while (!ran.error.empty() && ran.error.back() == '\n') ran.error.pop_back();
            return ran;
        }
        if (frontend_->quit()) {
            ran.quit = true;
            return ran;
        }
    }
    out_.str("");
    return ran;
}

CrawlGame::Ran CrawlGame::Play(const Move& move, const MoveTimes& times) {
    Ran ran = Run(move.commands);
    ran.commands = move.commands;
    if (!ran.done || ran.quit || !move.settles) return ran;
    const std::string step = "wait " + engine::NumberText::Default(times.step);
    std::uint64_t before = ScreenReading::Of(frontend_->runtime(), false).Fingerprint();
    double waited = 0, quiet = 0;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1, and without it a
    // quiet of 1 would take an eleventh step. A screen that never rests ends the loop at
    // times.most.
    while (quiet < times.quiet - 1e-9 && waited < times.most - 1e-9) {
        const Ran stepped = Run({step});
        waited += times.step;
        if (!stepped.done || stepped.quit) {
            ran.done = stepped.done;
            ran.quit = stepped.quit;
            ran.error = stepped.error;
            break;
        }
        const std::uint64_t now = ScreenReading::Of(frontend_->runtime(), false).Fingerprint();
        // One changed fingerprint starts the quiet time again from zero.
        quiet = now == before ? quiet + times.step : 0;
        before = now;
    }
    // Pushed even when no step ran or one failed, so a settling move's commands end with its wait;
    // the crawler drops that last entry to get the opening tap alone.
    ran.commands.push_back("wait " + engine::NumberText::Default(waited));
    return ran;
}

ScreenReading CrawlGame::Read() { return ScreenReading::Of(frontend_->runtime()); }

std::size_t CrawlGame::LogMark() { return frontend_->runtime().Logs().Lines().size(); }

std::vector<engine::LogLine> CrawlGame::LogSince(std::size_t mark) {
    const auto& lines = frontend_->runtime().Logs().Lines();
    // A mark beyond the log's end is clamped to it and gives no lines.
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())), lines.end()};
}

}
