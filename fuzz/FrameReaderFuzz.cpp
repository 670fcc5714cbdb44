#include "engine/net/FrameReader.h"
#include "engine/net/Wire.h"

#include <cstdint>
#include <cstdlib>

// The server's frame reader on arbitrary bytes, cut into arbitrary pieces (the first byte
// of the input picks the piece size): frames come out whole, none above the cap, the same
// however the stream is cut; each frame's body goes through the decoder as the server's does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::net::FrameReader;
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    FrameReader whole;
    whole.Append(stream);
    FrameReader cut;
    for (std::size_t pos = 0; pos < stream.size(); pos += piece)
        if (!cut.Append(stream.subspan(pos, std::min(piece, stream.size() - pos)))) break;
    if (whole.Failed() != cut.Failed()) std::abort();
    for (;;) {
        auto a = whole.Next();
        auto b = cut.Next();
        if (a.has_value() != b.has_value() || (a && *a != *b)) std::abort();
        if (!a) break;
        if (a->empty() || a->size() > FrameReader::kMaxFrameBytes) std::abort();
        const auto decoded = engine::net::wire::Decode(*a);
        if (!decoded.message && decoded.error.empty()) std::abort();
    }
    return 0;
}
