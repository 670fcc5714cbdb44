/*
 * Reads numbers in two steps: a look at the characters narrows what from_chars would take, then
 * the conversion must succeed and use up the whole text.
 */
#include "app/NumberArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace stallwend::app {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too many for 64 bits make from_chars fail, so they are refused even with the largest
    // max.
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    const auto points = std::count(text.begin(), text.end(), '.');
    const auto digits = std::count_if(text.begin(), text.end(), IsDigit);
    // Digits and points must add up to the length: "1.5" gives 2 + 1 = 3 and passes, "1e5" gives 2
    // of 3 and fails.
    if (digits == 0 || points > 1 || static_cast<std::size_t>(digits + points) != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}
