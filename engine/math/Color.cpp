/*
 * Converts colours to and from hexadecimal text and writes them to streams. Parsing reads digits
 * in pairs through HexDigit; both writers go through AppendChannel, with ToHexRGBA adding the
 * alpha pair to what ToHex returns.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendChannel(std::string& out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Clamping first keeps byte in 0..255, so both table lookups stay in range. A channel of 0.5
    // gives 127.5, which rounds to the even 128 and prints as 80.
    const int byte = Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
}

}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The pair 80 reads as 8 * 16 + 0 = 128.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    std::string out;
    out.reserve(6);
    AppendChannel(out, r);
    AppendChannel(out, g);
    AppendChannel(out, b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHex();
    AppendChannel(out, a);
    return out;
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}

