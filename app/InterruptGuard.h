#pragma once

#include <csignal>

namespace stallwend::app {

// While one lives, Ctrl-C (SIGINT) only raises a flag that a long command polls, so that it
// ends the command and not the game; the process's previous handling comes back with its end.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool Interrupted() const;

private:
    struct sigaction previous_ {};
};

}
