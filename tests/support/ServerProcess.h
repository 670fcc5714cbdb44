#pragma once

#include "engine/net/Transport.h"
#include "engine/net/Wire.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::testing {

// A stallwend-server started for the test on a free loopback port, and the ways a test
// reaches it besides the network harness: forked clients and plain sockets.
class ServerProcess : public ::testing::Test {
public:
    static constexpr const char* kLoopback = "127.0.0.1";

protected:
    void SetUp() override { Start(); }
    // (Re)starts the server with the options given besides its port.
    void Start(std::vector<std::string> extra = {});

    // A client in another process that greets, joins the room and sends what the script
    // says, then keeps reading until it is killed (at most 30 s).
    pid_t ForkClient(const std::function<void(net::Transport&)>& script);
    static void Kill(pid_t pid);
    static void SendMessage(net::Transport& link, const net::wire::Message& m);

    // A plain socket to the server, for bytes no client would send; -1 when it cannot connect.
    int RawSocket() const;
    // A message as it goes over TCP: its frame's prefix, then its encoding.
    static net::wire::Bytes Framed(const net::wire::Message& m);
    // Whether the server closes the socket within the time (reading and dropping what it sends).
    static bool ClosedByServer(int fd, std::chrono::milliseconds timeout);
    // Reads what the server has printed so far, so that its output never fills the pipe.
    void ReadServerOutput();
    // Whether a line the server printed, read already or within that time, holds the text.
    bool ServerSaid(const std::string& text, std::chrono::milliseconds timeout);

    std::unique_ptr<ChildProcess> server;
    std::uint16_t port = 0;
};

}
