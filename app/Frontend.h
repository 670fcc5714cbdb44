#pragma once

#include "app/CommandTable.h"
#include "app/Options.h"

#include <engine/core/Runtime.h>

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

namespace stallwend::app {

// The game in a terminal: boots "Init", steps the frame loop, prints the screen as text and
// takes commands, typed or from a script.
class Frontend {
public:
    static constexpr double kScriptFrameTime = 1.0 / 60.0;
    static constexpr double kMaxFrameTime = 0.1;

    // Loads the game's content and registers its scenes; nothing runs until Boot.
    Frontend(const Options& options, std::ostream& out);
    ~Frontend();

    // Loads the first scene: the game's boot scene, or another registered one (tests, demos).
    void Boot(std::string_view scene = "Init");

    // Runs the script's commands with a simulated clock; 0 when every line succeeded, 2
    // when one failed (each failure is printed with its line number), 1 when the file
    // cannot be read.
    int RunScript(const std::string& path);
    // Reads commands from standard input while the game runs in real time.
    int RunInteractive();

    // One command line; prints an error and returns false when it fails.
    bool Execute(std::string_view line);
    bool quit() const { return quit_; }
    engine::Runtime& runtime() { return *runtime_; }

private:
    void AddCommands();
    // Steps frames of the given frame time, or of the wall clock when dt is 0; stops early
    // when the --frames limit is reached.
    void Step(long frames, double dt);
    void RunFor(double seconds);
    std::string Screen();
    // What the main camera sees, as a short list of object names.
    std::string WorldLine();
    std::string PrefsListing();
    bool FrameLimitReached() const;
    // Waits until the next frame of dt is due on the wall clock.
    void Pace(double dt);

    Options options_;
    std::ostream& out_;
    std::unique_ptr<engine::Runtime> runtime_;
    CommandTable commands_;
    bool scripted_ = false;
    bool quit_ = false;
    long framesRun_ = 0;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    bool paced_ = false;  // scripted frames keep to the wall clock (a real server)
    std::chrono::steady_clock::time_point pace_ = std::chrono::steady_clock::now();
};

}
