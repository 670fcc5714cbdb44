#pragma once

#include "online/feedback/GamePromoInfo.h"

#include <array>
#include <string>
#include <vector>

namespace QuillmoorGames {

// The maker's other games shown in the menu's promotion tab.
class MoreGamesData {
public:
    static const std::array<std::string, 3>& FernhollowLinks();
    static const std::vector<GamePromoInfo>& Games();
};

}
