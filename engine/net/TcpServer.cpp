#include "engine/net/TcpServer.h"

#include "engine/net/FrameReader.h"
#include "engine/net/PeerLink.h"
#include "engine/net/RoomServer.h"
#include "engine/net/ShortSlices.h"
#include "engine/text/NumberText.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine::net {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {
constexpr auto kTick = std::chrono::milliseconds(10);
// How often the connections are looked over for a frame or a silence that lasts too long.
constexpr auto kSweep = std::chrono::milliseconds(100);
// How long the loop waits before accepting again when the process has no file for a connection.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
constexpr std::size_t kFramesPerWrite = 64;
// Refused connections being told why at the same time; one more is closed without a word.
constexpr std::size_t kMaxRefusing = 64;
constexpr std::size_t kMiB = 1024 * 1024;

// A joining player is sent the join answer and the room's history at once (each frame with its
// prefix, which an entry's count of its records covers): both fit in its send queue with a
// MiB or more left for what the room says while it reads them.
static_assert(RoomServer::kMaxBufferedBytesPerRoom + wire::kMaxMessageBytes + kMiB <= TcpServer::kMaxQueuedBytes);

Clock::duration Span(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string SecondsText(double seconds) { return NumberText::Default(seconds) + " s"; }
std::string MiBText(std::size_t bytes) { return NumberText::Default(static_cast<double>(bytes) / kMiB) + " MiB"; }

// The address a connection counts against: an IPv4 address, or an IPv6 address's /64 (one
// host's share of a network), an IPv4 address mapped into IPv6 counting as itself.
asio::ip::address AddressKey(const asio::ip::address& address) {
    if (address.is_v4()) return address;
    const asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6);
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), std::uint8_t{0});
    return asio::ip::address_v6(bytes);
}
}

struct TcpServer::Loop {
    class Connection;
    class Refusal;

    Loop(RoomServer& r, tcp::endpoint at, const Options& o) : options(o), rooms(r), acceptor(io, at) {}

    Options options;
    asio::io_context io;
    RoomServer& rooms;
    tcp::acceptor acceptor;
    asio::steady_timer ticker{io};
    asio::steady_timer acceptPause{io};
    asio::signal_set signals{io};
    Clock::time_point last = Clock::now();
    Clock::time_point nextSweep = last + kSweep;
    std::unordered_map<std::uint32_t, std::shared_ptr<Connection>> connections;
    std::map<asio::ip::address, int> perAddress;  // open connections by AddressKey
    // What every connection's unfinished frame holds, and what is queued for all of them.
    std::size_t unfinishedBytes = 0;
    std::size_t queuedBytes = 0;
    std::function<void(const std::string&)> sink;
    // Connections given frames in this turn of the loop; they write once the turn's reads
    // are handled, so that what one turn sends a client leaves in one write.
    std::vector<std::shared_ptr<Connection>> unwritten;
    bool writesPosted = false;
    std::vector<std::pair<std::uint32_t, std::string>> overdue;  // the sweep's finds, its list kept between sweeps
    std::size_t refusing = 0;  // refused connections still being told

    void Log(const std::string& line) {
        if (sink) sink(line);
    }
    // The room server's clock follows the monotonic clock; its log lines go out as they come.
    void Advance() {
        const auto now = Clock::now();
        rooms.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        Flush();
    }
    void Flush() {
        for (const LogLine& line : rooms.Logs().Lines()) Log(line.text);
        rooms.Logs().Clear();
    }
    void Tick() {
        ticker.expires_after(kTick);
        ticker.async_wait([this](asio::error_code ec) {
            if (ec) return;
            Advance();
            if (last >= nextSweep) Sweep();
            Tick();
        });
    }
    void Accept();
    // Answers a connection beyond a cap with the room server's refusal, and lets it go.
    void Refuse(tcp::socket socket, const tcp::endpoint& from, const std::string& why);
    void Sweep();
    void Drop(std::uint32_t id, const std::string& why) {
        rooms.DropConnection(id, why);
        Flush();
    }
    void WriteLater(std::shared_ptr<Connection> connection);
    void WriteAll();
};

// One client's socket: frames in to the room server, its frames out in order.
class TcpServer::Loop::Connection final : public PeerLink, public std::enable_shared_from_this<Connection> {
public:
    Connection(Loop& loop, tcp::socket socket, asio::ip::address address)
        : loop_(loop), socket_(std::move(socket)), linger_(loop.io), address_(address), heard_(loop.last) {}

    void Start(std::uint32_t id) {
        id_ = id;
        ++loop_.perAddress[address_];
        asio::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        Read();
    }

    void Deliver(double, wire::SharedBytes bytes) override {
        if (closing_ || !bytes) return;
        const std::size_t size = FrameReader::kPrefixBytes + bytes->size();
        if (queuedBytes_ + size > kMaxQueuedBytes) return DropLater("its send queue is full: it is not reading");
        if (queuedBytes_ + size > kQueuedShare && loop_.queuedBytes + size > loop_.options.queuedBytesInAll)
            return DropLater("its send queue holds " + std::to_string(queuedBytes_) +
                             " bytes while those of all connections hold " + MiBText(loop_.options.queuedBytesInAll) +
                             ": it reads too slowly");
        queuedBytes_ += size;
        loop_.queuedBytes += size;
        queue_.push_back({FrameReader::Prefix(bytes->size()), std::move(bytes)});
        // A write under way takes the rest when it completes.
        if (!writing_ && !writeQueued_) {
            writeQueued_ = true;
            loop_.WriteLater(shared_from_this());
        }
    }
    void WriteQueued() {
        writeQueued_ = false;
        Write();
    }
    bool IsOpen() const override { return !closing_; }
    void CloseFromServer() override {
        if (shut_) return;
        closing_ = true;
        LetGoOfReading();
        if (queue_.empty() && !writing_) return Shut();
        linger_.expires_after(Span(kLingerSeconds));
        linger_.async_wait([self = shared_from_this()](asio::error_code ec) {
            if (!ec) self->Shut();
        });
    }
    void Shut() {
        if (shut_) return;
        shut_ = closing_ = true;
        asio::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        linger_.cancel();
        LetGoOfReading();
        // A write under way still reads the queue; only the count lets go of it.
        loop_.queuedBytes -= queuedBytes_;
        queuedBytes_ = 0;
        if (auto at = loop_.perAddress.find(address_); at != loop_.perAddress.end() && --at->second == 0)
            loop_.perAddress.erase(at);
        loop_.connections.erase(id_);
    }
    // Why the connection is overdue at that time, if it is: a frame that began too long ago,
    // or too long without a byte.
    std::optional<std::string> Overdue(Clock::time_point now) const {
        if (closing_) return std::nullopt;
        if (frameBegan_ && now - *frameBegan_ > Span(loop_.options.frameTimeout))
            return "a frame did not arrive whole within " + SecondsText(loop_.options.frameTimeout);
        if (now - heard_ > Span(loop_.options.idleTimeout))
            return "nothing arrived from it for " + SecondsText(loop_.options.idleTimeout);
        return std::nullopt;
    }

private:
    struct Queued {
        std::array<std::uint8_t, FrameReader::kPrefixBytes> prefix;
        wire::SharedBytes body;
    };

    void Read() {
        socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](asio::error_code ec, std::size_t n) {
            self->OnRead(ec, n);
        });
    }
    void OnRead(asio::error_code ec, std::size_t n) {
        if (shut_) return;
        loop_.Advance();
        if (ec) {
            // The client closed or the connection broke: its seat is handled as a leave.
            if (!closing_) loop_.rooms.Closed(id_);
            loop_.Flush();
            return Shut();
        }
        const bool wasUnfinished = reader_.Unfinished();
        const std::uint64_t finished = reader_.Finished();
        if (!reader_.Append({buffer_.data(), n})) return loop_.Drop(id_, reader_.Error());
        heard_ = loop_.last;
        if (!reader_.Unfinished()) frameBegan_.reset();
        else if (!wasUnfinished || reader_.Finished() != finished) frameBegan_ = loop_.last;
        if (!HoldUnfinished())
            return loop_.Drop(id_, "its unfinished frame holds " + std::to_string(heldBytes_) +
                                       " bytes while those of all connections hold " +
                                       MiBText(loop_.options.unfinishedBytesInAll));
        while (!closing_) {
            std::optional<wire::Bytes> frame = reader_.Next();
            if (!frame) break;
            loop_.rooms.Receive(id_, std::move(*frame));
        }
        loop_.Flush();
        if (!closing_) Read();
    }
    // Brings the count of every unfinished frame's bytes up to date with this one's; false when
    // this one holds more than its share while all of them hold more than their cap.
    bool HoldUnfinished() {
        const std::size_t held = reader_.HeldBytes();
        loop_.unfinishedBytes = loop_.unfinishedBytes - heldBytes_ + held;
        heldBytes_ = held;
        return held <= kUnfinishedShare || loop_.unfinishedBytes <= loop_.options.unfinishedBytesInAll;
    }
    // Nothing more is read: what the reader holds goes now, not when the connection does.
    void LetGoOfReading() {
        reader_ = FrameReader();
        frameBegan_.reset();
        HoldUnfinished();
    }
    // Not from inside the room server's call: dropped from the loop.
    void DropLater(std::string why) {
        closing_ = true;
        asio::post(loop_.io, [self = shared_from_this(), why = std::move(why)] {
            self->loop_.Drop(self->id_, why);
            self->Shut();
        });
    }
    void Write() {
        if (writing_ || shut_ || queue_.empty()) return;
        writing_ = true;
        std::vector<asio::const_buffer> buffers;
        const std::size_t count = std::min(queue_.size(), kFramesPerWrite);
        for (std::size_t i = 0; i < count; ++i) {
            buffers.emplace_back(asio::buffer(queue_[i].prefix));
            buffers.emplace_back(asio::buffer(*queue_[i].body));
        }
        asio::async_write(socket_, buffers, [self = shared_from_this(), count](asio::error_code ec, std::size_t) {
            self->writing_ = false;
            if (self->shut_) return;
            if (ec) {
                if (!self->closing_) self->loop_.rooms.Closed(self->id_);
                self->loop_.Flush();
                return self->Shut();
            }
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t size = FrameReader::kPrefixBytes + self->queue_.front().body->size();
                self->queuedBytes_ -= size;
                self->loop_.queuedBytes -= size;
                self->queue_.pop_front();
            }
            if (self->closing_ && self->queue_.empty()) return self->Shut();
            self->Write();
        });
    }

    Loop& loop_;
    tcp::socket socket_;
    asio::steady_timer linger_;
    const asio::ip::address address_;  // its AddressKey
    std::uint32_t id_ = 0;
    FrameReader reader_;
    std::size_t heldBytes_ = 0;  // what the reader held when last counted
    Clock::time_point heard_;    // when its last bytes arrived
    std::optional<Clock::time_point> frameBegan_;  // when its unfinished frame's first byte did
    std::array<std::uint8_t, 16 * 1024> buffer_{};
    std::deque<Queued> queue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool writeQueued_ = false;  // waits for the end of the loop's turn
    bool closing_ = false;  // the server ended it: nothing more is read or queued
    bool shut_ = false;
};

void TcpServer::Loop::Accept() {
    acceptor.async_accept([this](asio::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of files (or another passing failure): the connection waits in the backlog
            // rather than the loop spinning on it.
            Log("room server: cannot accept a connection (" + ec.message() + ")");
            acceptPause.expires_after(kAcceptPause);
            acceptPause.async_wait([this](asio::error_code e) {
                if (!e) Accept();
            });
            return;
        }
        asio::error_code ignored;
        const tcp::endpoint from = socket.remote_endpoint(ignored);
        const asio::ip::address key = AddressKey(from.address());
        const auto fromThere = perAddress.find(key);
        if (options.maxConnections > 0 && connections.size() >= static_cast<std::size_t>(options.maxConnections)) {
            Refuse(std::move(socket), from, std::to_string(connections.size()) + " are open, the most the server takes");
        } else if (options.maxPerAddress > 0 && fromThere != perAddress.end() && fromThere->second >= options.maxPerAddress) {
            Refuse(std::move(socket), from,
                   "that address has " + std::to_string(fromThere->second) + " open, the most one address may have");
        } else {
            Advance();
            auto connection = std::make_shared<Connection>(*this, std::move(socket), key);
            const std::uint32_t id = rooms.Attach(connection);
            connections[id] = connection;
            Log("room server: connection " + std::to_string(id) + " from " + from.address().to_string() + ":" +
                std::to_string(from.port()));
            connection->Start(id);
        }
        Accept();
    });
}

// A connection refused at accept: it is sent the room server's refusal and half-closed, and
// what the client sends meanwhile (its Hello) is read away until it closes, at most
// kLingerSeconds; a socket closed with the Hello unread would reset the connection, and the
// client might never read why.
class TcpServer::Loop::Refusal final : public std::enable_shared_from_this<Refusal> {
public:
    Refusal(Loop& loop, tcp::socket socket) : loop_(loop), socket_(std::move(socket)), timer_(loop.io) {}

    void Start() {
        ++loop_.refusing;
        timer_.expires_after(Span(kLingerSeconds));
        timer_.async_wait([self = shared_from_this()](asio::error_code ec) {
            if (!ec) self->Close();
        });
        asio::async_write(socket_, asio::buffer(Frame()), [self = shared_from_this()](asio::error_code ec, std::size_t) {
            if (ec) return self->Close();
            asio::error_code ignored;
            self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
            self->ReadAway();
        });
    }

private:
    static const wire::Bytes& Frame() {
        static const wire::Bytes framed = [] {
            const wire::Bytes body = wire::Encode(wire::Refused{DisconnectCause::MaxUsersReached}).bytes;
            const auto prefix = FrameReader::Prefix(body.size());
            wire::Bytes bytes(prefix.size() + body.size());
            std::copy(body.begin(), body.end(), std::copy(prefix.begin(), prefix.end(), bytes.begin()));
            return bytes;
        }();
        return framed;
    }
    void ReadAway() {
        socket_.async_read_some(asio::buffer(sink_), [self = shared_from_this()](asio::error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->ReadAway();
        });
    }
    void Close() {
        if (closed_) return;
        closed_ = true;
        --loop_.refusing;
        asio::error_code ignored;
        socket_.close(ignored);
        timer_.cancel();
    }

    Loop& loop_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    std::array<std::uint8_t, 512> sink_{};
    bool closed_ = false;
};

// Refusals being told are few and short: a client closes once it has read the refusal.
void TcpServer::Loop::Refuse(tcp::socket socket, const tcp::endpoint& from, const std::string& why) {
    Log("room server: refused a connection from " + from.address().to_string() + ":" + std::to_string(from.port()) +
        ": " + why);
    if (refusing >= kMaxRefusing) return;
    std::make_shared<Refusal>(*this, std::move(socket))->Start();
}

// Connections are dropped after the pass over them: a drop ends the connection's record.
void TcpServer::Loop::Sweep() {
    nextSweep = last + kSweep;
    overdue.clear();
    for (const auto& [id, connection] : connections)
        if (std::optional<std::string> why = connection->Overdue(last)) overdue.emplace_back(id, std::move(*why));
    for (const auto& [id, why] : overdue) Drop(id, why);
}

void TcpServer::Loop::WriteLater(std::shared_ptr<Connection> connection) {
    unwritten.push_back(std::move(connection));
    if (writesPosted) return;
    writesPosted = true;
    asio::post(io, [this] { WriteAll(); });
}

void TcpServer::Loop::WriteAll() {
    writesPosted = false;
    for (std::size_t i = 0; i < unwritten.size(); ++i) unwritten[i]->WriteQueued();
    unwritten.clear();
}

std::unique_ptr<TcpServer> TcpServer::Listen(RoomServer& rooms, const Options& options, std::string& error) {
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(options.bind, ec);
    if (ec) {
        error = "cannot bind to '" + options.bind + "': not an IP address";
        return nullptr;
    }
    try {
        auto loop = std::make_unique<Loop>(rooms, tcp::endpoint(address, options.port), options);
        return std::unique_ptr<TcpServer>(new TcpServer(std::move(loop)));
    } catch (const std::system_error& e) {
        error = "cannot listen on " + options.bind + ":" + std::to_string(options.port) + " (" + e.code().message() + ")";
        return nullptr;
    }
}

TcpServer::TcpServer(std::unique_ptr<Loop> loop) : loop_(std::move(loop)) {
    loop_->Accept();
    loop_->Tick();
}

// The room server outlives this one: it lets go of every connection first, as if each had
// closed, so that none is left holding a socket of the loop that goes here.
TcpServer::~TcpServer() {
    asio::error_code ignored;
    loop_->acceptor.close(ignored);
    auto connections = loop_->connections;
    for (auto& [id, connection] : connections) {
        loop_->rooms.Closed(id);
        connection->Shut();
    }
    loop_->Flush();
}

std::uint16_t TcpServer::Port() const { return loop_->acceptor.local_endpoint().port(); }

void TcpServer::SetLogSink(std::function<void(const std::string&)> sink) { loop_->sink = std::move(sink); }

void TcpServer::Run() {
    AskForShortSlices();
    loop_->io.restart();
    loop_->io.run();
    loop_->Flush();
}

bool TcpServer::Poll() {
    if (loop_->io.stopped()) return false;
    loop_->io.poll();
    return !loop_->io.stopped();
}

void TcpServer::Stop() { loop_->io.stop(); }

void TcpServer::StopOnSignals() {
    loop_->signals.add(SIGINT);
    loop_->signals.add(SIGTERM);
    loop_->signals.async_wait([this](asio::error_code ec, int signal) {
        if (ec) return;
        loop_->Log(std::string("room server: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ": stopping");
        Stop();
    });
}

std::size_t TcpServer::ConnectionCount() const { return loop_->connections.size(); }

}
