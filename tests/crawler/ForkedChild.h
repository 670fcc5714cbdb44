#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace crawler {

// How a forked copy ended: what its work wrote, and the end of its standard error (where a
// crash or a sanitizer leaves its report).
struct ChildEnd {
    std::string output;
    int status = -1;  // the exit status, when it exited
    int signal = 0;   // the signal that ended it, 0 when it exited
    std::string errorTail;

    // The work ran to its end and handed back what it wrote.
    bool Finished() const { return signal == 0 && status == 0; }
    // "exited with status 3" or "killed by signal 11 (Segmentation fault)".
    std::string How() const;
};

// A copy of this process (fork) that runs the work and writes what it returns back through a
// pipe. The copy shares nothing with this process afterwards: each copy steps a game of its own
// on from the state this process holds. A copy still running after its time limit is ended by
// SIGALRM, so a game that hangs is reported as one that crashed.
class ForkedChild {
public:
    ForkedChild(const std::function<std::string()>& work, unsigned timeLimitSeconds);
    // Kills the copy if it still runs.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // The pipe that the copy's answer comes through, for poll.
    int fd() const { return out_; }
    // Reads what the pipe holds; false once the answer is complete.
    bool ReadSome();
    // Reads the rest of the answer and waits for the copy's end.
    ChildEnd Wait();

    // A copy that runs the work while this process waits for it.
    static ChildEnd Run(const std::function<std::string()>& work, unsigned timeLimitSeconds);
    // A copy for each of `count` works (`work(i)` is the i-th, made as its copy starts), `jobs` at a
    // time; each end goes to `done` in the works' order, once it and those before it have ended.
    // After `done` answers false no more copies start; those running still end through it.
    static void RunEach(std::size_t count, const std::function<std::function<std::string()>(std::size_t)>& work,
                        int jobs, unsigned timeLimitSeconds, const std::function<bool(std::size_t, ChildEnd)>& done);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string output_;
};

}
