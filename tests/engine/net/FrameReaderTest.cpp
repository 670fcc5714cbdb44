/*
 * Checks how length-prefixed frames are cut back out of a byte stream. Bytes go in through Append
 * in pieces of any size, and whole bodies come out of Next in the order they arrived. A length
 * outside the allowed range fails the reader for good, though frames completed before it can still
 * be taken. The last test follows how much memory a half-received frame holds.
 */
#include "engine/net/FrameReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::net {
namespace {

// Puts the prefix for the body's length in front of the body, as a sender would.
wire::Bytes Framed(const wire::Bytes& body) {
    wire::Bytes out;
    const auto prefix = FrameReader::Prefix(body.size());
    out.insert(out.end(), prefix.begin(), prefix.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(FrameReader, FramesComeOutWholeAndInOrderHoweverTheStreamIsCut) {
    const std::vector<wire::Bytes> bodies = {{1}, {2, 3, 4}, wire::Bytes(70000, 9), {5, 6}};
    wire::Bytes stream;
    for (const auto& b : bodies) {
        const wire::Bytes f = Framed(b);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Chunks of one byte cut even the prefix apart, while the last size delivers all four frames
    // in one Append, which is why Next is called until it gives nothing.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
        SCOPED_TRACE(chunk);
        FrameReader reader;
        std::vector<wire::Bytes> out;
        for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
            ASSERT_TRUE(reader.Append({stream.data() + pos, std::min(chunk, stream.size() - pos)}));
            while (auto frame = reader.Next()) out.push_back(*frame);
        }
        EXPECT_EQ(out, bodies);
    }
}

TEST(FrameReader, AnEmptyOrOversizedFrameEndsTheStream) {
    struct Case {
        const char* name;
        std::size_t size;
    } const cases[] = {{"empty", 0}, {"over the cap", FrameReader::kMaxFrameBytes + 1}, {"huge", 0xffffffffu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReader reader;
        wire::Bytes stream = Framed({7});
        const auto bad = FrameReader::Prefix(c.size);
        stream.insert(stream.end(), bad.begin(), bad.end());
        stream.push_back(1);
        // The good frame and the bad prefix arrive in one call, so false here does not mean that
        // nothing was read.
        EXPECT_FALSE(reader.Append(stream));
        EXPECT_TRUE(reader.Failed());
        EXPECT_NE(reader.Error().find("bytes"), std::string::npos);
        EXPECT_EQ(reader.Next(), wire::Bytes{7}) << "what came before the bad frame still counts";
        EXPECT_FALSE(reader.Next());
        EXPECT_FALSE(reader.Append(Framed({8}))) << "nothing after it is read";
    }
}

// A peer's claim of a large frame costs the reader only what has arrived of it: what it holds
// stays within twice that (and within the frame), and goes once the frame is whole.
TEST(FrameReader, AnUnfinishedFrameHoldsWhatArrivedNotWhatItsLengthClaims) {
    FrameReader reader;
    const auto prefix = FrameReader::Prefix(FrameReader::kMaxFrameBytes);
    ASSERT_TRUE(reader.Append({prefix.data(), 1}));
    EXPECT_TRUE(reader.Unfinished()) << "a frame has begun with its first byte";
    ASSERT_TRUE(reader.Append({prefix.data() + 1, prefix.size() - 1}));
    EXPECT_EQ(reader.HeldBytes(), 0u) << "nothing of the body has arrived";
    const wire::Bytes piece(1000, 5);
    std::size_t arrived = 0;
    // Stops short of the full frame, so between 1 and 1000 bytes are left to complete it.
    while (arrived + piece.size() < FrameReader::kMaxFrameBytes) {
        ASSERT_TRUE(reader.Append(piece));
        arrived += piece.size();
        ASSERT_TRUE(reader.Unfinished());
        // The floor of 4096 leaves room for a small first buffer: after 1000 bytes up to 4096 may
        // be held, after 3000 up to 6000.
        ASSERT_LE(reader.HeldBytes(), std::max<std::size_t>(2 * arrived, 4096)) << arrived;
        // Past half of the frame, doubling would exceed the whole body, so this bound takes over.
        ASSERT_LE(reader.HeldBytes(), FrameReader::kMaxFrameBytes);
    }
    EXPECT_EQ(reader.Finished(), 0u);
    const wire::Bytes rest(FrameReader::kMaxFrameBytes - arrived, 5);
    ASSERT_TRUE(reader.Append(rest));
    EXPECT_FALSE(reader.Unfinished());
    // A completed body no longer counts as held, even though Next has not taken it yet.
    EXPECT_EQ(reader.HeldBytes(), 0u);
    EXPECT_EQ(reader.Finished(), 1u);
    EXPECT_EQ(reader.Next(), wire::Bytes(FrameReader::kMaxFrameBytes, 5));
}

}
}
