// Preloaded into the built game (LD_PRELOAD) by the tests that kill it at a chosen step: the
// game is killed (SIGKILL) just before its Nth call that makes a change to the files last (a
// rename, a link, an unlink, an fsync or fdatasync), N from STALLWEND_KILL_AT. Each such call
// is also written to the file STALLWEND_KILL_LOG when it is set, one line each, so that a test
// can say where a kill landed and how many steps a run takes.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The path an open file has, for the log.
std::string PathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "fd " + std::to_string(fd);
}

// Counts the call, notes it, and kills the process when it is the chosen one.
void Step(const std::string& what) {
    const long n = ++calls;
    if (const char* log = std::getenv("STALLWEND_KILL_LOG")) {
        const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string line = std::to_string(n) + " " + what + "\n";
            if (write(fd, line.data(), line.size()) < 0) {
                // Nothing to do: the log only explains.
            }
            close(fd);
        }
    }
    const char* at = std::getenv("STALLWEND_KILL_AT");
    if (at && std::atol(at) == n) kill(getpid(), SIGKILL);
}

std::string Named(const char* path) { return path ? path : "(null)"; }

}

extern "C" {

int rename(const char* from, const char* to) {
    Step("rename " + Named(from) + " -> " + Named(to));
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    Step("rename " + Named(from) + " -> " + Named(to));
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    Step("rename " + Named(from) + " -> " + Named(to));
    return Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from, toDir, to,
                                                                                        flags);
}

int link(const char* from, const char* to) {
    Step("link " + Named(from) + " -> " + Named(to));
    return Next<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    Step("link " + Named(from) + " -> " + Named(to));
    return Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    Step("unlink " + Named(path));
    return Next<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) {
    Step("unlink " + Named(path));
    return Next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int fsync(int fd) {
    Step("fsync " + PathOf(fd));
    return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    Step("fdatasync " + PathOf(fd));
    return Next<int (*)(int)>("fdatasync")(fd);
}

}
