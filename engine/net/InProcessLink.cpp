/*
 * Carries frames to the server by direct call and back through a queue that the shared clock
 * releases. Either end can close the link; frames already queued stay readable afterwards.
 */
#include "engine/net/InProcessLink.h"

#include "engine/net/RoomServer.h"

#include <algorithm>
#include <utility>

namespace engine::net {

InProcessLink::InProcessLink(RoomServer& server, std::uint32_t peer, std::shared_ptr<const double> clock)
    : server_(&server), peer_(peer), clock_(std::move(clock)) {}

InProcessLink::~InProcessLink() = default;

void InProcessLink::Send(wire::Bytes frame) {
    if (!open_ || !server_) return;
    server_->Receive(peer_, std::move(frame));
}

std::optional<Transport::Frame> InProcessLink::Receive() {
    if (toClient_.empty() || toClient_.front().due > *clock_ + 1e-9) return std::nullopt;
    // The client's copy: what the server queued is shared by every recipient.
    Frame frame{*toClient_.front().bytes, toClient_.front().due};
    toClient_.pop_front();
    return frame;
}

void InProcessLink::Close() {
    if (!open_) return;
    open_ = false;
    // server_ is cleared before Closed runs, so a call back into this link finds it already shut.
    if (RoomServer* server = std::exchange(server_, nullptr)) server->Closed(peer_);
}

// After a frame due at 5.2, one due at 5.0 is queued for 5.2.
void InProcessLink::Deliver(double due, wire::SharedBytes bytes) {
    lastDue_ = std::max(lastDue_, due);
    toClient_.push_back({lastDue_, std::move(bytes)});
}

void InProcessLink::CloseFromServer() {
    open_ = false;
    server_ = nullptr;
}

}
