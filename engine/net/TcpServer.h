#pragma once

#include "engine/net/Messages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::net {

class RoomServer;

// Serves a RoomServer over TCP on one event loop: the wire format in length-prefixed frames,
// the room server's clock on the monotonic clock. What a connection does wrong stays with it:
// a frame above the cap or one that does not decode drops that connection only; so does a
// frame that does not arrive whole in time, a connection that sends nothing for longer than a
// client's pings allow, and one that stops reading (once its send queue is full); one that
// says no Hello in time is closed (by the room server). Connections beyond the caps are
// refused as the room server refuses users beyond its limit.
//
// What one connection makes the server hold is bounded, and so is what all of them do: the
// unfinished frame of each and the frames queued for each, each below its own cap and all
// together below a cap of their own beyond a small share that every connection keeps.
class TcpServer {
public:
    struct Options {
        std::string bind = "127.0.0.1";  // loopback unless the operator says otherwise
        std::uint16_t port = 0;          // 0: any free port
        // Connections open at once, and open from one address (an IPv6 /64 counts as one
        // address); 0: no limit.
        int maxConnections = 2000;
        int maxPerAddress = 32;
        // Seconds a frame may take from its first byte to its last.
        double frameTimeout = 5.0;
        // Seconds a connection may send nothing: ten of a client's pings.
        double idleTimeout = 10 * wire::kPingInterval;
        // Bytes all unfinished frames together may hold, and all send queues; beyond them, a
        // connection that grows past its share (kUnfinishedShare, kQueuedShare) is dropped.
        std::size_t unfinishedBytesInAll = 32 * 1024 * 1024;
        std::size_t queuedBytesInAll = 256 * 1024 * 1024;
    };
    // Bytes queued for one client before it counts as not reading.
    static constexpr std::size_t kMaxQueuedBytes = 4 * 1024 * 1024;
    // What each connection may hold whatever the others do: its unfinished frame (one holds at
    // most a frame's cap, FrameReader) and its send queue.
    static constexpr std::size_t kUnfinishedShare = 16 * 1024;
    static constexpr std::size_t kQueuedShare = 64 * 1024;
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
