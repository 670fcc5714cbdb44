/*
 * Runs the game through the shell, either to its end or beside the test. The Run functions build a
 * command line for RunCommand, which passes input and both output streams through temporary files.
 * GameProcess instead forks a child with one pipe for input and one for both output streams;
 * ReadSome adds what arrives to output_, which WaitFor, Command and Finish search or return. After
 * Finish, typing and signals do nothing.
 */
#include "tests/support/GameProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

namespace {

namespace fs = std::filesystem;

fs::path Binary() {
    const char* dir = std::getenv("STALLWEND_BIN_DIR");
    return fs::path(dir ? dir : "app") / "stallwend";
}

// A shell itself reports a killed command as 128 + signal, so SIGKILL (9) gives 137 whether the
// shell or the game was waited for.
int StatusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text as one word of the shell.
std::string Quoted(const std::string& text) {
    // A quote inside the text closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// unshare(1) with a mount namespace; one who is not root becomes root of a user namespace too.
std::string Unshare() { return ::geteuid() == 0 ? "unshare -m" : "unshare -m -r"; }

// Runs the shell command with standard input from the text, standard output and error kept.
GameRun RunCommand(const std::string& command, const std::string& input) {
    // The process id keeps test programs apart; runs within one process share these names, so they
    // must not overlap.
    const fs::path base = fs::temp_directory_path() / ("stallwend-run-" + std::to_string(::getpid()));
    const fs::path in = base.string() + ".in", out = base.string() + ".out", err = base.string() + ".err";
    std::ofstream(in) << input;
    GameRun run;
    const std::string redirected = command + " < " + in.string() + " > " + out.string() + " 2> " + err.string();
    run.status = StatusOf(std::system(redirected.c_str()));
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    for (const auto& file : {in, out, err}) fs::remove(file);
    return run;
}

}

GameRun RunGame(const std::string& args, const std::string& input) {
    return RunCommand(Binary().string() + " " + args, input);
}

GameRun RunGameUnderPermissions(const std::string& args, const std::string& input) {
    const std::string drop = ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search " : "";
    return RunCommand(drop + Binary().string() + " " + args, input);
}

GameRun RunGameKilledAtStep(int step, const std::string& args, std::string& steps) {
    const fs::path log = fs::temp_directory_path() / ("stallwend-steps-" + std::to_string(::getpid()));
    // A log left from before must not be read as this run's steps.
    fs::remove(log);
    GameRun run = RunCommand("LD_PRELOAD=" + Quoted(STALLWEND_KILL_AT_LIBRARY) + " STALLWEND_KILL_AT=" +
                                 std::to_string(step) + " STALLWEND_KILL_LOG=" + Quoted(log.string()) + " " +
                                 Binary().string() + " " + args,
                             "");
    steps = ReadFile(log);
    fs::remove(log);
    return run;
}

GameRun RunGameMounted(const std::string& setup, const std::string& args, const std::string& input) {
    // The game starts only when the setup succeeds; otherwise the status is that of the setup.
    return RunCommand(Unshare() + " sh -c " + Quoted(setup + " && exec " + Binary().string() + " " + args), input);
}

bool MountsAllowed(std::string& why) {
    // Tried once per process; later calls reuse the result. The mount goes with its namespace,
    // leaving the folder outside empty for the remove.
    static const GameRun tried = [] {
        const fs::path point = fs::temp_directory_path() / ("stallwend-mount-" + std::to_string(::getpid()));
        fs::create_directories(point);
        GameRun run = RunCommand(Unshare() + " sh -c " + Quoted("mount -t tmpfs tmpfs " + point.string()), "");
        fs::remove(point);
        return run;
    }();
    why = tried.err.empty() ? "exit status " + std::to_string(tried.status) : tried.err;
    return tried.status == 0;
}

GameProcess::GameProcess(const std::string& args) : GameProcess(args, "") {}

GameProcess::GameProcess(const std::string& args, const std::string& setup) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        // exec puts the game in the shell's place, so without a setup pid_ is the game itself and
        // signals reach it.
        const std::string game = "exec " + Binary().string() + " " + args;
        const std::string command = setup.empty() ? game : Unshare() + " sh -c " + Quoted(setup + " && " + game);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_fd_ = out[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) ::close(input_);
    if (output_fd_ >= 0) ::close(output_fd_);
}

void GameProcess::Type(const std::string& text) {
    if (input_ >= 0 && ::write(input_, text.data(), text.size()) < 0) ::perror("GameProcess::Type");
}

std::string GameProcess::Command(const std::string& command, std::chrono::milliseconds timeout) {
    // The counter makes each mark new, so an earlier answer cannot match: the first call waits for
    // the error naming 'end-of-1'. Searching from the old length keeps earlier output out of the
    // result.
    const std::string mark = "end-of-" + std::to_string(++marks_);
    const std::size_t from = output_.size();
    Type(command + "\n" + mark + "\n");
    const std::string end = "error: unknown command '" + mark + "'";
    if (!WaitFor(end, timeout, from)) return {};
    return output_.substr(from, output_.find(end, from) - from);
}

bool GameProcess::ReadSome(std::chrono::milliseconds timeout) {
    pollfd ready{output_fd_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return false;
    std::array<char, 4096> buffer;
    const ssize_t n = ::read(output_fd_, buffer.data(), buffer.size());
    if (n <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(n));
    return true;
}

bool GameProcess::WaitFor(const std::string& text, std::chrono::milliseconds timeout, std::size_t from) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (output_.find(text, from) == std::string::npos) {
        // The time left is worked out anew before each read, so steady output cannot stretch the
        // wait. Searching the gathered text, not just the new bytes, finds text split between two
        // reads.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(left)) return output_.find(text, from) != std::string::npos;
    }
    return true;
}

void GameProcess::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

GameRun GameProcess::Finish() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    // Draining comes before waitpid, because a game blocked on a full pipe would not exit. Sixty
    // seconds of silence also ends the loop.
    while (ReadSome(std::chrono::seconds(60))) {
    }
    GameRun run;
    int raw = 0;
    if (pid_ > 0 && ::waitpid(pid_, &raw, 0) == pid_) run.status = StatusOf(raw);
    // The child is reaped, so the destructor must not signal an id the system may hand out again.
    pid_ = -1;
    // Both streams came through one pipe, so err stays empty.
    run.out = output_;
    return run;
}

}
