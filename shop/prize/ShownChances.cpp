/*
 * Splits 1000 tenths of a percent among float chances by largest remainder: Tenths scales by the
 * total, rounds down and hands out what is missing, and Percent turns one share into text.
 */
#include "shop/prize/ShownChances.h"

#include "engine/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace QuillmoorGames::Stallwend::MainScene {

std::vector<int> ShownChances::Tenths(const std::vector<float>& chances) {
    std::vector<int> tenths(chances.size(), 0);
    double total = 0;
    // A negative chance counts as 0, here and in the shares below.
    for (float chance : chances) total += std::max(0.0, static_cast<double>(chance));
    if (!(total > 0)) return tenths;
    std::vector<double> remainders(chances.size());
    int given = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        const double exact = std::max(0.0, static_cast<double>(chances[i])) / total * WHOLE;
        tenths[i] = static_cast<int>(std::floor(exact));
        remainders[i] = exact - tenths[i];
        given += tenths[i];
    }
    std::vector<std::size_t> order(chances.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&remainders](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Three equal chances get 333 each, 999 in all; the one tenth left goes to the first, giving
    // 334, 333, 333.
    for (std::size_t k = 0; given < WHOLE && k < order.size(); ++k, ++given) ++tenths[order[k]];
    return tenths;
}

std::string ShownChances::Percent(int tenths) { return engine::NumberText::Default(tenths / 10.0) + "%"; }

}
