#pragma once

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// The prize draw's chances as the screen shows them: in tenths of a percent that add up to
// exactly 100 %, however many prizes share them. Each chance gets its share rounded down and the
// tenths left over go to the largest remainders (the earlier cell on a tie), so equal chances
// differ by a tenth at the most ("7.7%" and "7.6%" for thirteen prizes), where whole percents
// rounded up would show 104 %.
struct ShownChances {
    static constexpr int WHOLE = 1000;

    // One entry per chance; chances that do not total 1 (float error) are scaled to it, and
    // none at all (every chance 0) shows 0 everywhere.
    static std::vector<int> Tenths(const std::vector<float>& chances);
    // "12.5%", or "25%" where the tenth is 0.
    static std::string Percent(int tenths);
};

}
