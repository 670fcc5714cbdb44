/*
 * Turns numbers into text with a culture's separators and minus sign. The digits come from
 * std::to_chars, which ignores the process locale, and the culture's symbols are put in
 * afterwards. Whole and Decimals lay out a requested number of digits, while Default goes through
 * General and uses the fewest digits that read back to the same value. Each finite path except
 * General's plain zero ends in WithSign, which decides whether the minus is shown.
 */
#include "engine/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

void RequireDigitCount(int count, const char* what) {
    if (count < 0 || count > 99)
        throw std::invalid_argument(std::string("NumberText: ") + what + " must be within 0..99");
}

// Puts a separator wherever a multiple of three digits remains: "1234567" gets one before index 1
// and index 4, giving 1,234,567 in en-US. Expects digits only, with no sign or decimal point.
std::string GroupDigits(std::string_view digits, const std::string& separator) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::string WithSign(bool negative, std::string_view body, const Culture& culture) {
    // Judged on the finished text, after rounding: -0.004 with two decimals has the body "0.00"
    // and is shown without a minus.
    const bool onlyZeros = body.find_first_of("123456789") == std::string_view::npos;
    return (negative && !onlyZeros ? culture.negativeSign : std::string()) + std::string(body);
}

std::string NonFinite(double value, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? culture.negativeSign + "∞" : "∞";
}

// Lays out the shortest round-trip digits of a float or double in the general form: plain while the
// decimal point falls within max(digits, layoutDigits) places and no more than four places to the
// right of the first digit's zeros, else as d.dddE+XX.
template <class F>
std::string General(F value, int layoutDigits, const Culture& culture) {
    if (!std::isfinite(value)) return NonFinite(value, culture);
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value,
                                      std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    // A single-digit mantissa such as "5e+00" has no point, so 'e' is at index 1 and nothing
    // follows the first digit.
    if (e > 1) digits += text.substr(2, e - 2);
    int exponent = 0;
    // Starts past the 'e' and its sign, because from_chars does not accept a leading '+'.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;

    const int count = static_cast<int>(digits.size());
    // The number of digits before the decimal point: 1234.5 is 1.2345e+03, so scale is 4 and count
    // is 5. Zero or less means leading zeros after the point.
    const int scale = exponent + 1;
    const std::string& point = culture.decimalSeparator;
    std::string body;
    // For a double, 1e14 has scale 15 and stays plain, while 1e15 has scale 16 and becomes 1E+15.
    // At the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes 1E-05.
    if (scale > std::max(count, layoutDigits) || scale < -3) {
        body = digits.substr(0, 1);
        if (count > 1) body += point + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        body += "E" + (exponent < 0 ? culture.negativeSign : std::string("+")) + (magnitude < 10 ? "0" : "") +
                std::to_string(magnitude);
    } else if (scale <= 0) {
        // 0.05 has digits "5" and scale -1, so one zero goes between the point and the digit.
        body = "0" + point + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (scale >= count) {
        // 1200 has digits "12" and scale 4, so two zeros are appended.
        body = digits + std::string(static_cast<std::size_t>(scale - count), '0');
    } else {
        body = digits.substr(0, static_cast<std::size_t>(scale)) + point + digits.substr(static_cast<std::size_t>(scale));
    }
    return WithSign(value < 0, body, culture);
}

}

std::string NumberText::Whole(bool negative, std::uint64_t magnitude, int minDigits, bool grouped,
                              const Culture& culture) {
    RequireDigitCount(minDigits, "the minimum digit count");
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, result.ptr);
    // Pads before grouping, so the added zeros are grouped too: 7 with four digits becomes 0,007
    // in en-US.
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return WithSign(negative, grouped ? GroupDigits(digits, culture.groupSeparator) : digits, culture);
}

std::string NumberText::Decimals(double value, int decimals, bool grouped, const Culture& culture) {
    RequireDigitCount(decimals, "the number of decimals");
    if (!std::isfinite(value)) return NonFinite(value, culture);
    // The largest double has 309 integer digits.
    char buffer[309 + 1 + 99 + 1];
    // Rounds the exact binary value, not its decimal spelling: 2.675 is stored slightly below that
    // and gives 2.67 with two decimals.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // With zero decimals there is no point; find then returns npos and the substr below takes the
    // whole text.
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    std::string body = grouped ? GroupDigits(integer, culture.groupSeparator) : std::string(integer);
    if (point != std::string_view::npos) body += culture.decimalSeparator + std::string(text.substr(point + 1));
    return WithSign(std::signbit(value), body, culture);
}

std::string NumberText::Grouped(double value, int decimals, const Culture& culture) {
    return Decimals(value, decimals, true, culture);
}

std::string NumberText::Fixed(double value, int decimals, const Culture& culture) {
    return Decimals(value, decimals, false, culture);
}

// Stays in float so that the digits are the shortest for a float: 0.1f gives 0.1, where widening
// to double first would expose extra digits.
std::string NumberText::Default(float value, const Culture& culture) { return General(value, 9, culture); }

std::string NumberText::Default(double value, const Culture& culture) { return General(value, 15, culture); }

}
