#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::net {

class RoomServer;

// Serves a RoomServer over TCP on one event loop: the wire format in length-prefixed frames,
// the room server's clock on the monotonic clock. What a connection does wrong stays with it:
// a frame above the cap or one that does not decode drops that connection only; a client that
// stops reading is dropped once its send queue is full; one that says no Hello in time is
// closed (by the room server).
class TcpServer {
public:
    struct Options {
        std::string bind = "127.0.0.1";  // loopback unless the operator says otherwise
        std::uint16_t port = 0;          // 0: any free port
    };
    // Bytes queued for one client before it counts as not reading.
    static constexpr std::size_t kMaxQueuedBytes = 4 * 1024 * 1024;
    // How long a connection the server ended may take to flush what it was sent last.
    static constexpr double kLingerSeconds = 2.0;

    // Listens at once; none (and error set) when the address cannot be bound.
    static std::unique_ptr<TcpServer> Listen(RoomServer& rooms, const Options& options, std::string& error);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    std::uint16_t Port() const;
    // Every line the server and its room server log, as they happen.
    void SetLogSink(std::function<void(const std::string&)> sink);

    // Runs the event loop until Stop (or the signals given to StopOnSignals). The calling
    // thread asks the kernel for short scheduling slices, so that it runs as soon as a frame
    // wakes it, also on a busy machine.
    void Run();
    // Runs what is ready now, without waiting; answers whether the server still runs.
    bool Poll();
    // Safe from any thread.
    void Stop();
    // SIGINT and SIGTERM end Run cleanly.
    void StopOnSignals();
    std::size_t ConnectionCount() const;

private:
    struct Loop;
    explicit TcpServer(std::unique_ptr<Loop> loop);
    std::unique_ptr<Loop> loop_;
};

}
