#include "engine/net/TcpServer.h"

#include "engine/net/FrameReader.h"
#include "engine/net/PeerLink.h"
#include "engine/net/RoomServer.h"
#include "engine/net/ShortSlices.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine::net {

using asio::ip::tcp;

namespace {
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr std::size_t kFramesPerWrite = 64;
}

struct TcpServer::Loop {
    class Connection;

    Loop(RoomServer& r, tcp::endpoint at) : rooms(r), acceptor(io, at) {}

    asio::io_context io;
    RoomServer& rooms;
    tcp::acceptor acceptor;
    asio::steady_timer ticker{io};
    asio::signal_set signals{io};
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::unordered_map<std::uint32_t, std::shared_ptr<Connection>> connections;
    std::function<void(const std::string&)> sink;
    // Connections given frames in this turn of the loop; they write once the turn's reads
    // are handled, so that what one turn sends a client leaves in one write.
    std::vector<std::shared_ptr<Connection>> unwritten;
    bool writesPosted = false;

    void Log(const std::string& line) {
        if (sink) sink(line);
    }
    // The room server's clock follows the monotonic clock; its log lines go out as they come.
    void Advance() {
        const auto now = std::chrono::steady_clock::now();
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
            Tick();
        });
    }
    void Accept();
    void WriteLater(std::shared_ptr<Connection> connection);
    void WriteAll();
};

// One client's socket: frames in to the room server, its frames out in order.
class TcpServer::Loop::Connection final : public PeerLink, public std::enable_shared_from_this<Connection> {
public:
    Connection(Loop& loop, tcp::socket socket) : loop_(loop), socket_(std::move(socket)), linger_(loop.io) {}

    void Start(std::uint32_t id) {
        id_ = id;
        asio::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        Read();
    }

    void Deliver(double, wire::SharedBytes bytes) override {
        if (closing_ || !bytes) return;
        queuedBytes_ += FrameReader::kPrefixBytes + bytes->size();
        if (queuedBytes_ > kMaxQueuedBytes) {
            // Not from inside the room server's call: drop it from the loop.
            closing_ = true;
            asio::post(loop_.io, [self = shared_from_this()] {
                self->loop_.rooms.DropConnection(self->id_, "its send queue is full: it is not reading");
                self->Shut();
            });
            return;
        }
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
        if (queue_.empty() && !writing_) return Shut();
        linger_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kLingerSeconds)));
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
        loop_.connections.erase(id_);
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
        if (!reader_.Append({buffer_.data(), n})) {
            loop_.rooms.DropConnection(id_, reader_.Error());
            loop_.Flush();
            return;
        }
        while (!closing_) {
            std::optional<wire::Bytes> frame = reader_.Next();
            if (!frame) break;
            loop_.rooms.Receive(id_, std::move(*frame));
        }
        loop_.Flush();
        if (!closing_) Read();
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
                self->queuedBytes_ -= FrameReader::kPrefixBytes + self->queue_.front().body->size();
                self->queue_.pop_front();
            }
            if (self->closing_ && self->queue_.empty()) return self->Shut();
            self->Write();
        });
    }

    Loop& loop_;
    tcp::socket socket_;
    asio::steady_timer linger_;
    std::uint32_t id_ = 0;
    FrameReader reader_;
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
        if (!ec) {
            asio::error_code ignored;
            const tcp::endpoint from = socket.remote_endpoint(ignored);
            auto connection = std::make_shared<Connection>(*this, std::move(socket));
            Advance();
            const std::uint32_t id = rooms.Attach(connection);
            connections[id] = connection;
            Log("room server: connection " + std::to_string(id) + " from " + from.address().to_string() + ":" +
                std::to_string(from.port()));
            connection->Start(id);
        }
        Accept();
    });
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
        auto loop = std::make_unique<Loop>(rooms, tcp::endpoint(address, options.port));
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
