/*
 * Runs work in forked copies of this process and collects each one's answer, exit and last error
 * output. The constructor gives the copy a pipe for the answer and a memory file for standard
 * error; ReadSome gathers the answer and Wait reaps the copy. The pipe has to be drained before
 * the reaping, because a copy blocked on a full pipe would never exit. RunEach keeps several
 * copies going at once and polls their pipes.
 */
#include "tests/crawler/ForkedChild.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crawler {

namespace {

// The last part of a standard error is what says why a copy ended.
constexpr off_t kErrorTail = 6000;

// A write may take only part of the text, so the loop goes on from where it stopped; an
// interrupted one is retried.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

std::string ReadTail(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return {};
    // With 10000 bytes written, reading starts at 4000 and returns the last 6000.
    const off_t from = size > kErrorTail ? size - kErrorTail : 0;
    std::string text(static_cast<std::size_t>(size - from), '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), from);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

}

std::string ChildEnd::How() const {
    if (signal != 0) return "killed by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    return "exited with status " + std::to_string(status);
}

ForkedChild::ForkedChild(const std::function<std::string()>& work, unsigned timeLimitSeconds) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // A memory file grows as it is written, so the copy can't block on its error output while this
    // process reads only the pipe.
    err_ = ::memfd_create("crawler-stderr", 0);
    // What this process still buffers would otherwise be written twice, once by each copy.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        if (err_ >= 0) ::dup2(err_, STDERR_FILENO);
        // Signal handling is inherited across fork, so the default is restored for the alarm to
        // end the copy.
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(timeLimitSeconds);
        int status = 0;
        try {
            WriteAll(fds[1], work());
        } catch (const std::exception& e) {
            std::cerr << "crawler: the work failed: " << e.what() << std::endl;
            // A nonzero status makes Finished() false, so a partial answer isn't taken for a whole
            // one.
            status = 3;
        }
        // No destructors, no exit handlers: they belong to the process this one was copied from.
        ::_exit(status);
    }
    ::close(fds[1]);
    // The write end is closed here because the pipe reports its end only when no process holds
    // that side open.
    out_ = fds[0];
    if (pid_ < 0) {
        ::close(out_);
        out_ = -1;
    }
}

ForkedChild::~ForkedChild() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

bool ForkedChild::ReadSome() {
    if (out_ < 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    // An interrupted read brought nothing, but the answer isn't complete, so the caller has to
    // come again.
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) {
        ::close(out_);
        out_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

ChildEnd ForkedChild::Wait() {
    ChildEnd end;
    if (pid_ <= 0) {
        end.errorTail = "crawler: cannot fork: " + std::string(std::strerror(errno));
        return end;
    }
    while (ReadSome()) {
    }
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    // The pid may be reused once reaped, so the destructor must no longer signal it.
    pid_ = -1;
    if (WIFEXITED(raw)) end.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) end.signal = WTERMSIG(raw);
    end.output = std::move(output_);
    if (err_ >= 0) end.errorTail = ReadTail(err_);
    return end;
}

ChildEnd ForkedChild::Run(const std::function<std::string()>& work, unsigned timeLimitSeconds) {
    return ForkedChild(work, timeLimitSeconds).Wait();
}

void ForkedChild::RunEach(std::size_t count, const std::function<std::function<std::string()>(std::size_t)>& work,
                          int jobs, unsigned timeLimitSeconds, const std::function<bool(std::size_t, ChildEnd)>& done) {
    std::vector<std::optional<ChildEnd>> ends(count);
    std::map<std::size_t, std::unique_ptr<ForkedChild>> running;
    std::size_t launched = 0, handed = 0;
    bool more = true;
    while (handed < count) {
        // A job count below 1 runs one copy at a time.
        while (more && running.size() < static_cast<std::size_t>(std::max(1, jobs)) && launched < count) {
            running[launched] = std::make_unique<ForkedChild>(work(launched), timeLimitSeconds);
            ++launched;
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        std::vector<std::size_t> indices;
        for (const auto& [index, child] : running) {
            fds.push_back({child->fd(), POLLIN, 0});
            indices.push_back(index);
        }
        ::poll(fds.data(), fds.size(), -1);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Poll also reports a hangup, so a copy that closes its pipe without writing still
            // gets past this check.
            if (fds[i].revents == 0) continue;
            if (running[indices[i]]->ReadSome()) continue;
            ends[indices[i]] = running[indices[i]]->Wait();
            running.erase(indices[i]);
        }
        // If copy 1 ends before copy 0, its end stays in its slot until 0 has been handed over.
        // The call to done stands left of && so that it still runs for the remaining copies after
        // more has turned false.
        for (; handed < launched && ends[handed]; ++handed) more = done(handed, std::move(*ends[handed])) && more;
    }
}

}
