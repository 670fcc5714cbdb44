#pragma once

#include "engine/net/Messages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The one binary format of the realtime service: what crosses a link in process and, in
// length-prefixed frames (FrameReader), a TCP connection. Little-endian; counts, lengths and integers are
// variable-length (zig-zag for signed), floats are IEEE 754. A message is its kind byte
// followed by its fields and nothing else.
namespace engine::net::wire {

inline constexpr std::size_t kMaxMessageBytes = 256 * 1024;
inline constexpr std::size_t kMaxStringBytes = 16 * 1024;
inline constexpr std::size_t kMaxListLength = 16 * 1024;

using Bytes = std::vector<std::uint8_t>;
// One encoding held by every link it goes out on.
using SharedBytes = std::shared_ptr<const Bytes>;

struct EncodeResult {
    Bytes bytes;
    std::string error;  // empty when the message was encoded
    bool ok() const { return error.empty(); }
};

struct DecodeResult {
    std::optional<Message> message;
    std::string error;  // set when message is absent
};

// Refuses what the decoder would refuse (over-long text or lists, non-finite numbers), so
// that nothing this side sends can get it dropped by the other side.
EncodeResult Encode(const Message& message);

// Never throws and never reads outside the input: malformed, truncated, oversized or
// trailing input gives an error.
DecodeResult Decode(std::span<const std::uint8_t> bytes);

// The bytes these properties take inside a message, for the server's caps on what a player holds.
std::size_t EncodedSize(const Properties& properties);

// The message kind's name, for log lines.
const char* KindName(std::size_t kind);

}
