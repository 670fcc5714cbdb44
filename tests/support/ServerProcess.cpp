/*
 * Runs the server program as a child process and lets a test reach it over loopback TCP. Start
 * reads the port from the child's first output line into a field that forked clients and raw
 * sockets both connect with, so it has to succeed before either is used. A forked client speaks
 * through the engine's link, a raw socket sends whatever bytes the test makes.
 */
#include "tests/support/ServerProcess.h"

#include "engine/net/FrameReader.h"
#include "engine/net/TcpLink.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine::testing {

using namespace std::chrono_literals;

void ServerProcess::Start(std::vector<std::string> extra) {
    // The old child is destroyed here, since the assignment below would build the new one before
    // letting go of it.
    server.reset();
    std::vector<std::string> argv = {ChildProcess::Binary("stallwend-server"), "--port", "0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    server = std::make_unique<ChildProcess>(argv);
    ASSERT_TRUE(server->Started());
    const auto first = server->ReadLine(5s);
    ASSERT_TRUE(first) << "the server printed nothing";
    port = static_cast<std::uint16_t>(std::stoi(*first));
    ASSERT_GT(port, 0);
}

pid_t ServerProcess::ForkClient(const std::function<void(net::Transport&)>& script) {
    const pid_t pid = ::fork();
    // The child ends with _exit, so it never returns into the test program's remaining tests or
    // exit handlers.
    if (pid == 0) {
        net::TcpLink link(kLoopback, port);
        script(link);
        // 6000 rounds of 5 ms make the 30 s limit; a closed link ends the loop sooner.
        for (int i = 0; i < 6000 && link.IsOpen(); ++i) {
            while (link.Receive()) {}
            std::this_thread::sleep_for(5ms);
        }
        ::_exit(0);
    }
    return pid;
}

void ServerProcess::Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void ServerProcess::SendMessage(net::Transport& link, const net::wire::Message& m) { link.Send(net::wire::Encode(m).bytes); }

int ServerProcess::RawSocket() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    ::inet_pton(AF_INET, kLoopback, &at.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

net::wire::Bytes ServerProcess::Framed(const net::wire::Message& m) {
    const net::wire::Bytes body = net::wire::Encode(m).bytes;
    const auto prefix = net::FrameReader::Prefix(body.size());
    net::wire::Bytes framed(prefix.size() + body.size());
    std::copy(body.begin(), body.end(), std::copy(prefix.begin(), prefix.end(), framed.begin()));
    return framed;
}

bool ServerProcess::ClosedByServer(int fd, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[1024];
        // Zero means the peer ended the stream and a negative result a failed read such as a
        // reset; both count as closed.
        if (::read(fd, buffer, sizeof buffer) <= 0) return true;
    }
    return false;
}

void ServerProcess::ReadServerOutput() {
    while (server->ReadLine(1ms)) {}
}

bool ServerProcess::ServerSaid(const std::string& text, std::chrono::milliseconds timeout) {
    return server->Output().find(text) != std::string::npos || server->WaitFor(text, timeout);
}

}
