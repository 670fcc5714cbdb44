/*
 * Carries frames over one TCP connection without a thread of its own: the asio handlers run only
 * inside Poll, which the constructor, Send, Receive and Close call. The constructor starts
 * resolving and connecting, and frames sent meanwhile wait in a queue until the socket is
 * connected. Received bytes collect in the FrameReader, from which Receive takes whole frames. The
 * first failure or close settles the cause, and the link never reopens.
 */
#include "engine/net/TcpLink.h"

#include "engine/net/FrameReader.h"

#include <asio.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <deque>

namespace engine::net {

using asio::ip::tcp;

// The handlers capture this, so a Connection must stay at one address while operations are
// pending. The io context is declared first so that it is destroyed after the resolver and socket
// that use it.
struct TcpLink::Connection {
    asio::io_context io;
    tcp::resolver resolver{io};
    tcp::socket socket{io};
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    FrameReader reader;
    std::array<std::uint8_t, 64 * 1024> buffer{};
    std::deque<wire::Bytes> unsent;  // framed
    std::size_t unsentBytes = 0;
    bool connected = false;
    bool writing = false;
    bool open = true;
    DisconnectCause cause = DisconnectCause::ConnectionLost;

    // Only the first call counts: closing aborts the pending operations, whose handlers may come
    // back here with an error and must not replace the cause.
    void Fail(DisconnectCause why) {
        if (!open) return;
        open = false;
        cause = why;
        asio::error_code ignored;
        socket.close(ignored);
        resolver.cancel();
    }
    void Start(const std::string& host, std::uint16_t port) {
        resolver.async_resolve(host, std::to_string(port), [this](asio::error_code ec, tcp::resolver::results_type found) {
            if (ec) return Fail(DisconnectCause::ServerUnreachable);
            asio::async_connect(socket, found, [this](asio::error_code ec, const tcp::endpoint&) {
                if (ec) return Fail(DisconnectCause::ServerUnreachable);
                connected = true;
                asio::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                Read();
                Write();
            });
        });
    }
    void Read() {
        socket.async_read_some(asio::buffer(buffer), [this](asio::error_code ec, std::size_t n) {
            if (ec) return Fail(DisconnectCause::ConnectionLost);
            if (!reader.Append({buffer.data(), n})) return Fail(DisconnectCause::ProtocolError);
            Read();
        });
    }
    // One frame is written at a time, since overlapping writes could mix their bytes. The front
    // frame stays queued until its write ends because asio reads from its memory; appending to a
    // deque does not move it.
    void Write() {
        if (writing || !connected || !open || unsent.empty()) return;
        writing = true;
        asio::async_write(socket, asio::buffer(unsent.front()), [this](asio::error_code ec, std::size_t) {
            writing = false;
            if (ec) return Fail(DisconnectCause::ConnectionLost);
            unsentBytes -= unsent.front().size();
            unsent.pop_front();
            Write();
        });
    }
    // Runs what the socket is ready for, without waiting.
    void Poll() {
        // A context that ran out of work is stopped, and poll would run nothing until it is
        // restarted.
        if (io.stopped()) io.restart();
        io.poll();
        if (open && !connected &&
            std::chrono::steady_clock::now() - started > std::chrono::duration<double>(kConnectTimeout))
            Fail(DisconnectCause::ServerUnreachable);
    }
};

TcpLink::TcpLink(const std::string& host, std::uint16_t port) : connection_(std::make_unique<Connection>()) {
    connection_->Start(host, port);
    connection_->Poll();
}

TcpLink::~TcpLink() { Close(); }

void TcpLink::Send(wire::Bytes frame) {
    Connection& c = *connection_;
    if (!c.open) return;
    const auto prefix = FrameReader::Prefix(frame.size());
    frame.insert(frame.begin(), prefix.begin(), prefix.end());
    c.unsentBytes += frame.size();
    c.unsent.push_back(std::move(frame));
    // The count includes prefixes and the frame being written, so a peer that stops reading ends
    // the link instead of growing the queue without limit.
    if (c.unsentBytes > kMaxUnsentBytes) return c.Fail(DisconnectCause::ConnectionLost);
    c.Write();
    c.Poll();
}

std::optional<Transport::Frame> TcpLink::Receive() {
    Connection& c = *connection_;
    c.Poll();
    // Frames that arrived before the link closed are still handed out, in order.
    std::optional<wire::Bytes> next = c.reader.Next();
    if (!next) return std::nullopt;
    // The time is when the frame is handed out, not when its bytes arrived.
    return Frame{std::move(*next), Now()};
}

bool TcpLink::IsOpen() const { return connection_->open; }

void TcpLink::Close() {
    Connection& c = *connection_;
    if (!c.open) return;
    // What was sent last (a disconnect request) goes out if the socket takes it at once.
    if (c.connected && !c.unsent.empty()) {
        asio::error_code ignored;
        c.socket.non_blocking(true, ignored);
        // With a write under way the front frame may be partly sent, and writing it again from its
        // start would garble the stream.
        if (!c.writing)
            for (const wire::Bytes& frame : c.unsent) asio::write(c.socket, asio::buffer(frame), ignored);
    }
    c.Fail(DisconnectCause::ClientDisconnect);
    c.Poll();
}

double TcpLink::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DisconnectCause TcpLink::CloseCause() const { return connection_->cause; }

// Splits at the last colon: "[::1]:7777" gives host "::1" and port 7777, while "::1:7777" is
// refused because an IPv6 host needs brackets. The outputs are set only on success.
bool TcpLink::ParseAddress(const std::string& text, std::string& host, std::uint16_t& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        return false;
    }
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    unsigned value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // "80x" stops before the end and "70000" is out of range, so both are refused.
    if (ec != std::errc() || stop != end || value == 0 || value > 65535) return false;
    host = std::move(name);
    port = static_cast<std::uint16_t>(value);
    return true;
}

}
