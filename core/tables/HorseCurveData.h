#pragma once

#include <string>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// One row of the horse catalogue: when and for what a kind of horse can be had. The row
// object is shared by the catalogue map and list; its promotion flag lives in the
// protected store under "PromoUnlocked_" + HorseID.
class HorseCurveData {
public:
    static constexpr const char* promoUnlockedPrefix = "PromoUnlocked_";

    // Reads the stored promotion flag and stores it back unchanged, so that after the
    // catalogue is built every id has its flag in the store.
    HorseCurveData(engine::prefs::ProtectedStore& store, int id, std::string name, int playerLevel, int stableLevel, int cost, float timeDelay,
                   bool vipHorse, int vipLevel, int gemUnlockCost, bool eventRewardHorse);

    // Reads the stored flag (and keeps the copy); setting stores it at once.
    bool PromoUnlocked();
    void SetPromoUnlocked(bool value);

    int HorseID;
    std::string Name; // display name, also its localisation term
    int LevelUnlocked;
    int StableLevelReq;
    int Cost;          // horseshoes
    float AddTimeDelay; // minutes from paying to arrival
    bool VipHorse;
    int VipLevelReq;
    int GemUnlockCost;
    bool EventReward;

private:
    std::string PromoKey() const;
    engine::prefs::ProtectedStore& store;
    bool promoUnlocked = false;
};

}
