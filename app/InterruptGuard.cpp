#include "app/InterruptGuard.h"

namespace stallwend::app {

namespace {
// A signal handler can only reach a flag of this kind, so it is the one process-wide value.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }
}

InterruptGuard::InterruptGuard() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &previous_, nullptr);
    interrupted = 0;
}

bool InterruptGuard::Interrupted() const { return interrupted != 0; }

}
