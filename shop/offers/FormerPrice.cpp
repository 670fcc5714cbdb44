/*
 * Works a discounted price back to the one before the discount and writes it into the store's own
 * price text, keeping whatever stands before the first digit and after the last one.
 */
#include "shop/offers/FormerPrice.h"

#include <cctype>
#include <cstdio>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}

std::string FormerPrice::FromLocalPrice(std::string_view localPrice, double price, int percentOff) {
    // At 100 % the division below would be by zero.
    if (percentOff >= 100 || percentOff < 0 || price <= 0) return "";
    std::size_t first = 0;
    while (first < localPrice.size() && !Digit(localPrice[first])) ++first;
    if (first == localPrice.size()) return "";
    std::size_t last = localPrice.size() - 1;
    while (!Digit(localPrice[last])) --last;
    const std::string_view number = localPrice.substr(first, last - first + 1);
    // The decimal separator is the last mark inside the number with one or two digits after it.
    char separator = '.';
    // Only the last mark counts: in "1.234,50" the comma has two digits after it and is taken, in
    // "1,200" it has three and the point stays.
    for (std::size_t i = number.size(); i-- > 0;) {
        if (Digit(number[i])) continue;
        const std::size_t decimals = number.size() - i - 1;
        if (decimals >= 1 && decimals <= 2) separator = number[i];
        break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", price / (1.0 - percentOff / 100.0));
    std::string written = text;
    if (const auto dot = written.find('.'); dot != std::string::npos) written[dot] = separator;
    return std::string(localPrice.substr(0, first)) + written + std::string(localPrice.substr(last + 1));
}

}
