#pragma once

#include "app/CommandTable.h"
#include "app/Options.h"

#include <engine/core/Event.h>
#include <engine/core/Runtime.h>
#include <engine/math/Vector2.h>

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine::prefs {
class Stores;
}

namespace stallwend::app {

class InterruptGuard;
class ScriptFile;

// The game in a terminal: boots "Init", steps the frame loop, prints the screen as text and
// takes commands, typed or from a script.
class Frontend {
public:
    // Commands step frames of this length in every run, so a typed `wait 10` moves the game
    // as far as the same line of a script.
    static constexpr double kFrameTime = 1.0 / 60.0;
    // The most that one `wait` or `frames` may ask for: an hour of game time.
    static constexpr double kMaxWaitSeconds = 3600.0;
    static constexpr long kMaxFrames = 216000;
    // A typed command that steps at least this many frames says that Ctrl-C ends it.
    static constexpr long kLongCommandFrames = 3600;
    // The frames over which `dragworld` moves its finger from one point to the other.
    static constexpr long kWorldDragFrames = 30;
    // The exit status of a run whose game ended with changes it could not save (EX_IOERR).
    static constexpr int kUnsavedStatus = 74;

    // Loads the game's content and registers its scenes; nothing runs until Boot. With a
    // script in the options, the device clock moves with the stepped frames from the start;
    // without one it is the wall clock plus what commands have run ahead of it.
    Frontend(const Options& options, std::ostream& out);
    // The same on the stores given instead of those of the options' data folder (a crawler's,
    // in memory, which the copies of a forked process cannot share as they would a file).
    Frontend(const Options& options, std::ostream& out, std::unique_ptr<engine::prefs::Stores> stores);
    ~Frontend();

    // Loads the first scene: the game's boot scene, or another registered one (tests, demos).
    void Boot(std::string_view scene = "Init");

    // Runs the script's commands as fast as they compute, the device clock moving with the
    // frames; 0 when every line succeeded, 2 when one failed (each failure is printed with its
    // line number), and kUnsavedStatus whatever the lines when the game ended with changes it
    // could not save.
    int RunScript(const ScriptFile& script);
    // Reads commands from standard input while the game runs in real time, paced by the
    // game's target frame rate; 0, or kUnsavedStatus as for a script.
    int RunInteractive();

    // One command line; prints an error and returns false when it fails, and prints the
    // screen after a command that let the game run.
    bool Execute(std::string_view line);
    // The run is over: `quit`, or the game asked to quit (the back key).
    bool quit() const { return quit_; }
    engine::Runtime& runtime() { return *runtime_; }
    // From now on the device clock moves only with the frames stepped, as in a script run, so
    // that commands given through Execute replay as the same lines of a script.
    void UseSimulatedClock();

private:
    struct Stepped {
        long frames = 0;
        bool interrupted = false;
    };

    void AddCommands();
    // Frames of kFrameTime for a command; in an interactive run a long one can be ended with
    // Ctrl-C. Prints how it ended when it did not run every frame.
    void StepCommand(long frames);
    // Steps a command's frames of dt seconds; stops early at the --frames limit, when the game
    // quits or when interrupted. Unpaced, they run the device clock ahead of the wall clock.
    Stepped Step(long frames, double dt, const InterruptGuard* interrupt = nullptr);
    // One frame, of a command or of real time.
    void StepFrame(double dt);
    // A finger down at from, moved to to over kWorldDragFrames frames, held still a frame
    // (so that nothing glides on) and lifted.
    void DragFinger(engine::Vector2 from, engine::Vector2 to);
    // Once, however the run ends: the game hears it, and the player hears of changes it could
    // not save.
    void EndGame();
    // The run's exit status once the game ended, from the status of its commands.
    int EndStatus(int commands) const { return unsaved_ ? kUnsavedStatus : commands; }
    bool FrameLimitReached() const;
    void UseWallClockAhead();
#if STALLWEND_DEV_TOOLS
    std::string PrefsListing();
#endif
    // Waits until the next frame of dt is due on the wall clock.
    void Pace(double dt);

    Options options_;
    std::ostream& out_;
    // Seconds that commands' frames have run ahead of the wall clock; the interactive device
    // clock adds them (declared before the runtime, whose clock reads it, so that it outlives it).
    double ahead_ = 0;
    std::unique_ptr<engine::Runtime> runtime_;
    // A page or store outside the game that the game opened: said on the screen (after the
    // runtime, so that it goes first).
    engine::Subscription pageOpened_;
    CommandTable commands_;
    bool scripted_ = false;
    bool quit_ = false;
    bool ended_ = false;
    // The game ended with changes it could not save.
    bool unsaved_ = false;
    // A command asked for more frames than the --frames limit left it.
    bool cutByFrameLimit_ = false;
    long framesRun_ = 0;
    bool paced_ = false;  // command and script frames keep to the wall clock (a real server)
    std::chrono::steady_clock::time_point pace_ = std::chrono::steady_clock::now();
};

}
