/*
 * Holds the promoted games as tables built on the first call and handed out by reference, so
 * callers share one copy that lasts as long as the program.
 */
#include "online/feedback/MoreGamesData.h"

namespace QuillmoorGames {

const std::array<std::string, 3>& MoreGamesData::FernhollowLinks() {
    // The order matters: SetDownloadButtonAction reads index 2 for Amazon and index 1 otherwise.
    static const std::array<std::string, 3> links = {"https://apps.example/ios/fernhollow",
                                                     "market://details?id=example.quillmoor.fernhollow",
                                                     "amzn://apps/android?p=example.quillmoor.fernhollow"};
    return links;
}

const std::vector<GamePromoInfo>& MoreGamesData::Games() {
    static const std::vector<GamePromoInfo> games = {
        GamePromoInfo("Fernhollow", "icon_fernhollow", "crosspromo_fernhollow", FernhollowLinks(), "GameDesc_Fernhollow")};
    return games;
}

}
