#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::testing {

// A program the test starts, with its standard output (and error) read line by line and its
// standard input from a file; killed when the test ends, whatever happened.
class ChildProcess {
public:
    // argv[0] is the program's path; env entries ("NAME=value") are added to the test's own.
    ChildProcess(std::vector<std::string> argv, std::vector<std::string> env = {}, const std::string& stdinPath = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The next line, waiting at most that long; none at the end of the output or on time-out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Reads until a line holds the text (answering that line), at most that long.
    std::optional<std::string> WaitFor(const std::string& text, std::chrono::milliseconds timeout);
    // Everything read so far, line by line.
    const std::string& Output() const { return output_; }
    void Signal(int signal);
    // The exit status (128 + signal for a killed child), waiting at most that long; none
    // while it still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

    // The built program of that name (STALLWEND_BIN_DIR, else the folder app).
    static std::string Binary(const std::string& name);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string output_;
    std::optional<int> status_;
};

}
