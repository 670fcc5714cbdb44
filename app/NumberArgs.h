#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace stallwend::app {

// Numbers typed as command and option arguments, read strictly: what is not wholly a number
// in range is refused rather than cut or wrapped.

// Decimal digits only (no sign, blank or other character), at most max.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text,
                                              std::uint64_t max = std::numeric_limits<std::uint64_t>::max());
// A number of 0 or more written with digits and at most one decimal point ("2", "0.5", ".5").
std::optional<double> ParseDecimal(std::string_view text);

}
