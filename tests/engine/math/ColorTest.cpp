/*
 * Checks the conversion between float colour channels and hex text in both directions, and
 * interpolation with and without clamping. Writing clamps and rounds each channel to a byte, while
 * reading accepts exactly six or eight hex digits and otherwise returns no value.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Color, ToHexWritesUpperCaseRrggbbOfTheClampedChannels) {
    EXPECT_EQ(Color::white.ToHex(), "FFFFFF");
    EXPECT_EQ(Color::black.ToHex(), "000000");
    // 0.5 × 255 = 127.5 rounds up to 128, which is 80 in hex; truncating would give 7F.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "FF8000");
    // 2 clamps to FF and -1 to 00, while 0.2 × 255 = 51 is 33 in hex.
    EXPECT_EQ(Color(2, -1, 0.2f).ToHex(), "FF0033");
    EXPECT_EQ(Color::yellow.ToHex(), "FFEB04");
    EXPECT_EQ(Color(0, 0, 0, 0.5f).ToHexRGBA(), "00000080");
}

TEST(Color, FromHexReadsSixOrEightDigitsInEitherCase) {
    const auto orange = Color::FromHex("ff8000");
    ASSERT_TRUE(orange.has_value());
    EXPECT_FLOAT_EQ(orange->r, 1.0f);
    EXPECT_FLOAT_EQ(orange->g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange->b, 0.0f);
    // Six digits carry no alpha, so the colour is opaque.
    EXPECT_FLOAT_EQ(orange->a, 1.0f);
    const auto translucent = Color::FromHex("00FF0040");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_FLOAT_EQ(translucent->a, 64.0f / 255.0f);
}

TEST(Color, FromHexRejectsAnythingElse) {
    // The last three have a valid length and fail on their characters alone. A space or a minus
    // sign must not slip through as number syntax.
    for (const char* text : {"", "FFF", "FFFFF", "FFFFFFF", "FFFFFFFFF", "#FFFFFF", "GG0000", "12 456", "FF00-0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Color::FromHex(text).has_value());
    }
}

TEST(Color, HexRoundTripsEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        // Red gets the byte and blue the same byte with its digits swapped, so 0x1A gives "1A00A1"
        // and a mix-up of channels or digits shows.
        const std::string hex = {kDigits[byte >> 4], kDigits[byte & 15], '0', '0', kDigits[byte & 15], kDigits[byte >> 4]};
        const auto color = Color::FromHex(hex);
        ASSERT_TRUE(color.has_value());
        ASSERT_EQ(color->ToHex(), hex);
    }
}

TEST(Color, LerpClampsT) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color::Lerp(Color::clear, Color::red, 2) == Color::red);
    // Twice the way from black to gray is white, and alpha stays 1 because both ends have it.
    EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::gray, 2) == Color::white);
}

}
}
