#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

namespace test {

// The built game (STALLWEND_BIN_DIR/stallwend) as a child process, for the front end's
// end-to-end tests.

struct GameRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;  // standard output
    std::string err;  // standard error
    std::string all() const { return out + err; }
};

// Runs the game to its end with the arguments (shell words), standard input from the text.
GameRun RunGame(const std::string& args, const std::string& input = "");

// The same in a mount namespace of its own, after the shell commands of `setup`, which may
// mount over the data folder (a read-only bind, a small full disk) as root does, whoever runs
// the test: the mounts bind only the game's run, and permission bits, which stop no root,
// play no part.
GameRun RunGameMounted(const std::string& setup, const std::string& args, const std::string& input = "");
// Whether this system gives RunGameMounted a namespace that can mount; when not, why.
bool MountsAllowed(std::string& why);
// The same as RunGame with file permissions holding for the game as for a player: run by root, it
// runs without root's powers to read and write any file (setpriv drops them).
GameRun RunGameUnderPermissions(const std::string& args, const std::string& input = "");

// The same as RunGame, killed (SIGKILL) just before its Nth step that makes a change to the files
// last (a rename, link, unlink, fsync or fdatasync); `steps` gets the steps it took, one a line
// ("3 rename FROM -> TO"). A run that takes fewer steps is not killed.
GameRun RunGameKilledAtStep(int step, const std::string& args, std::string& steps);

// A running game fed through a pipe, so that a test can type, wait for output and signal.
class GameProcess {
public:
    explicit GameProcess(const std::string& args);
    // The same in a mount namespace of its own, after the shell commands of `setup` (see
    // RunGameMounted).
    GameProcess(const std::string& args, const std::string& setup);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Type(const std::string& text);
    // Types a command and returns what it printed: a line that no command knows follows it, and
    // its error marks the end of the command's output (the front end flushes after each line).
    // Empty when the game did not answer within the timeout.
    std::string Command(const std::string& command, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    // Reads what the game prints (both streams) until the text appears after position from;
    // false when it has not within the timeout or the game ended first.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(60),
                 std::size_t from = 0);
    void Signal(int signal);
    // Closes standard input and waits for the end; the run's status and everything printed.
    GameRun Finish();
    const std::string& output() const { return output_; }

private:
    bool ReadSome(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_fd_ = -1;
    std::string output_;
    int marks_ = 0;
};

}
