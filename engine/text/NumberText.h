#pragma once

#include "engine/text/Culture.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace engine {

// Numbers as the player reads them, in a display culture (en-US unless one is given). Digit counts
// outside 0..99 are a caller's mistake and throw std::invalid_argument. NaN shows as "NaN" and the
// infinities as "∞" with the culture's sign. A result that shows only zeros carries no sign
// (-0.001 with two decimals is "0.00"), so the player never reads "-0".
class NumberText {
public:
    // Plain decimal digits ("12345", "-5"); minDigits pads with leading zeros ("D6": 42 -> "000042").
    template <std::integral T>
    static std::string Decimal(T value, const Culture& culture = Culture::EnUS()) {
        return Whole(value < 0, Magnitude(value), 1, false, culture);
    }
    template <std::integral T>
    static std::string Decimal(T value, int minDigits, const Culture& culture = Culture::EnUS()) {
        return Whole(value < 0, Magnitude(value), minDigits, false, culture);
    }

    // Grouped in threes ("N0": 12345 -> "12,345", de-DE "12.345").
    template <std::integral T>
    static std::string Grouped(T value, const Culture& culture = Culture::EnUS()) {
        return Whole(value < 0, Magnitude(value), 1, true, culture);
    }
    // With exactly `decimals` decimals, grouped ("N2": "1,234.50") or not ("F2": "1234.50"). The
    // value is rounded from its exact binary value, an exact half to the even digit (0.125 -> "0.12"),
    // as the standard library's correctly rounded conversion does.
    static std::string Grouped(double value, int decimals, const Culture& culture = Culture::EnUS());
    static std::string Fixed(double value, int decimals, const Culture& culture = Culture::EnUS());

    // The default text form of a number: the shortest digits that read back as the same float (or
    // double), so a whole value shows without decimals (150 -> "150", 0.1f -> "0.1", 35.5f de-DE ->
    // "35,5"). Very large or small values switch to an exponent ("1E+09", "1E-05") once the digits
    // would pass 9 places for a float, 15 for a double, or 4 zeros after the separator.
    static std::string Default(float value, const Culture& culture = Culture::EnUS());
    static std::string Default(double value, const Culture& culture = Culture::EnUS());

private:
    template <std::integral T>
    static std::uint64_t Magnitude(T value) {
        // Unsigned arithmetic, so that the most negative value has a magnitude too.
        const auto bits = static_cast<std::uint64_t>(value);
        return value < 0 ? 0 - bits : bits;
    }
    static std::string Whole(bool negative, std::uint64_t magnitude, int minDigits, bool grouped,
                             const Culture& culture);
    static std::string Decimals(double value, int decimals, bool grouped, const Culture& culture);
};

}
