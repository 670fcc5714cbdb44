#pragma once

#include "engine/net/Wire.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace engine::net {

// The frames of a byte stream: each is a 4-byte little-endian length followed by that many
// bytes of one encoded message. A length of 0 or above the cap ends the stream with an error:
// the peer is not speaking this protocol, and nothing it sends after can be trusted.
//
// What it keeps of a frame not yet whole grows with the bytes that arrived, never with the
// length the prefix claims, and goes with the frame once it is whole: between appends it holds
// at most one frame's body short of its last byte.
class FrameReader {
public:
    static constexpr std::size_t kPrefixBytes = 4;
    // A frame carries one message, and no larger message decodes.
    static constexpr std::size_t kMaxFrameBytes = wire::kMaxMessageBytes;

    // Takes what arrived; false once the stream has failed (see Error).
    bool Append(std::span<const std::uint8_t> bytes);
    // The next whole frame's body, or none yet.
    std::optional<wire::Bytes> Next();
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Whether a frame has begun (a byte of its prefix has arrived) and is not yet whole.
    bool Unfinished() const { return prefixHave_ > 0; }
    // Frames made whole so far: a frame that is unfinished now began after the last of them.
    std::uint64_t Finished() const { return finished_; }
    // The bytes allocated for the unfinished frame.
    std::size_t HeldBytes() const { return body_.capacity(); }

    // The prefix that goes before a body of that size.
    static std::array<std::uint8_t, kPrefixBytes> Prefix(std::size_t size);

private:
    // Takes the length once its prefix is whole; false (and the error set) when it is refused.
    bool TakeLength();
    void Grow(std::size_t more);
    void Finish(wire::Bytes body);
    // Ends the stream, letting go of the unfinished frame.
    void Fail(const std::string& why);

    std::array<std::uint8_t, kPrefixBytes> prefix_{};
    std::size_t prefixHave_ = 0;
    std::size_t length_ = 0;  // the unfinished frame's, once its prefix is whole
    wire::Bytes body_;        // what arrived of its body
    std::deque<wire::Bytes> frames_;
    std::uint64_t finished_ = 0;
    std::string error_;
};

}
