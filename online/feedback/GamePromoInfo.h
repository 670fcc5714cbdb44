#pragma once

#include <array>
#include <string>

namespace QuillmoorGames {

// One promoted game: its terms, sprites and store addresses (0 the iOS store, 1 Google Play,
// 2 the Amazon Appstore).
struct GamePromoInfo {
    GamePromoInfo(std::string titleTerm, std::string iconName, std::string imageName, std::array<std::string, 3> links,
                  std::string descTerm)
        : TitleTerm(std::move(titleTerm)), IconName(std::move(iconName)), ImageName(std::move(imageName)),
          Links(std::move(links)), DescTerm(std::move(descTerm)) {}
    std::string TitleTerm;
    std::string IconName;
    std::string ImageName;
    std::array<std::string, 3> Links;
    std::string DescTerm;
};

}
