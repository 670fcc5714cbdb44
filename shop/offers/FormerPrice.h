#pragma once

#include <string>
#include <string_view>

namespace QuillmoorGames::Stallwend::MainScene {

// The price before a discount, written as the store writes the local price: its currency
// sign where the store puts it and its decimal separator, only the number replaced
// ("4,99 €" at 50 % off gives "9,98 €", "$1.99" at 85 % off "$13.27").
struct FormerPrice {
    // Empty when the text holds no number or the discount is not below 100 %.
    static std::string FromLocalPrice(std::string_view localPrice, double price, int percentOff);
};

}
