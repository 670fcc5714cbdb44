#pragma once

#include "engine/net/Wire.h"

namespace engine::net {

// The room server's end of one client's connection, in process or over TCP.
class PeerLink {
public:
    virtual ~PeerLink() = default;
    // Queues a frame for the client, due at that time of the server's clock. The bytes are
    // shared with the frame's other recipients.
    virtual void Deliver(double due, wire::SharedBytes bytes) = 0;
    virtual bool IsOpen() const = 0;
    // The server ends the connection; what was queued before still goes out.
    virtual void CloseFromServer() = 0;

protected:
    PeerLink() = default;
};

}
