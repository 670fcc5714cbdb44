#pragma once

#include "engine/net/Transport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::net {

// The client's end of a TCP connection to stallwend-server: the wire format in
// length-prefixed frames. Nothing blocks and nothing runs on another thread: the connection
// moves when the client calls Send or Receive (in the runtime's network phase). The link
// reads open while it connects; a connection that cannot be made closes it with
// ServerUnreachable, a broken one with ConnectionLost, garbage from the server with
// ProtocolError.
class TcpLink final : public Transport {
public:
    static constexpr double kConnectTimeout = 10.0;
    // The most this end keeps unsent; beyond it the server is not reading and the link closes.
    static constexpr std::size_t kMaxUnsentBytes = 8 * 1024 * 1024;

    TcpLink(const std::string& host, std::uint16_t port);
    ~TcpLink() override;

    void Send(wire::Bytes frame) override;
    std::optional<Frame> Receive() override;
    bool IsOpen() const override;
    void Close() override;
    double Now() const override;
    DisconnectCause CloseCause() const override;

    // "HOST:PORT" (a numeric IPv6 host in brackets); false for text that is not one.
    static bool ParseAddress(const std::string& text, std::string& host, std::uint16_t& port);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}
