#pragma once

#include <algorithm>
#include <string_view>

namespace engine::device {

// An ISO 4217 currency code has the form of three capital letters ("USD", "EUR").
inline bool IsCurrencyCode(std::string_view code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}
