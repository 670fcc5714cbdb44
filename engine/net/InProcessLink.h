#pragma once

#include "engine/net/PeerLink.h"
#include "engine/net/Transport.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace engine::net {

class RoomServer;

// The client's end of a link to a RoomServer in the same process. Frames to the client wait
// here until the server's clock reaches their delivery time; frames from the client go
// straight to the server, which holds them for the client's latency. It is the server's end
// of the link too.
class InProcessLink final : public Transport, public PeerLink {
public:
    InProcessLink(RoomServer& server, std::uint32_t peer, std::shared_ptr<const double> clock);
    ~InProcessLink() override;

    void Send(wire::Bytes frame) override;
    std::optional<Frame> Receive() override;
    bool IsOpen() const override { return open_; }
    void Close() override;
    double Now() const override { return *clock_; }

    // Server side. Delivery times never go backwards, so a lowered latency cannot reorder frames.
    void Deliver(double due, wire::SharedBytes bytes) override;
    void CloseFromServer() override;

private:
    struct Packet {
        double due;
        wire::SharedBytes bytes;
    };

    RoomServer* server_;  // null once the server is gone or has closed the link
    std::uint32_t peer_;
    std::shared_ptr<const double> clock_;
    std::deque<Packet> toClient_;
    double lastDue_ = 0;
    bool open_ = true;
};

}
