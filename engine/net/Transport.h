#pragma once

#include "engine/net/Types.h"
#include "engine/net/Wire.h"

#include <optional>

namespace engine::net {

// One end of an ordered, reliable link that carries encoded messages. Frames arrive in the
// order sent; a closed link still hands out the frames that had arrived before it closed.
class Transport {
public:
    struct Frame {
        wire::Bytes bytes;
        double arrivedAt;  // on this end's clock
    };

    virtual ~Transport() = default;
    virtual void Send(wire::Bytes frame) = 0;
    // The next frame that has arrived by now, or none.
    virtual std::optional<Frame> Receive() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Why a link that is no longer open closed, when it was not told by a message.
    virtual DisconnectCause CloseCause() const { return DisconnectCause::ConnectionLost; }
    // This end's monotonic clock in seconds; the client's estimate of the server time is
    // an offset from it.
    virtual double Now() const = 0;
};

}
