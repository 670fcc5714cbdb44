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
class FrameReader {
public:
    static constexpr std::size_t kPrefixBytes = 4;
    static constexpr std::size_t kMaxFrameBytes = 1024 * 1024;

    // Takes what arrived; false once the stream has failed (see Error).
    bool Append(std::span<const std::uint8_t> bytes);
    // The next whole frame's body, or none yet.
    std::optional<wire::Bytes> Next();
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // The prefix that goes before a body of that size.
    static std::array<std::uint8_t, kPrefixBytes> Prefix(std::size_t size);

private:
    void Split();

    wire::Bytes pending_;  // bytes of a frame not yet whole
    std::deque<wire::Bytes> frames_;
    std::string error_;
};

}
