#pragma once

#include "core/tables/Accessory.h"

#include <string>
#include <vector>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// What reaching one player level grants, computed once per game process from the balance
// tables for all 40 levels.
class PlayerLevelReward {
public:
    enum class AreaReward { NONE = 0, HIGH_GROUND = 1, BEACH = 2, CAVE = 3 };
    static constexpr int NONE = -1;
    static constexpr int MAX_PLAYER_LEVEL = 40;

    PlayerLevelReward(int horseshoes, int gems, int horseUnlocked, bool stableUnlocked, bool stableUpgraded,
                      bool farmUpgraded, int freeRunLives, AreaReward areaUnlocked,
                      std::vector<Accessory> accessoriesUnlocked = {});

    // The 40 rewards, index level - 1; built on first use and kept until the profile is wiped.
    static const std::vector<PlayerLevelReward>& GetPlayerLevelRewards();
    // The reward of one level (1 to 40) from the balance tables; the stable unlocks follow the
    // game version in the store.
    static PlayerLevelReward ForLevel(int level, const engine::prefs::ProtectedStore& store);

    int Horseshoes() const { return horseshoes; }
    int Gems() const { return gems; }
    int HorseUnlocked() const { return horseUnlocked; }
    bool StableUnlocked() const { return stableUnlocked; }
    bool StableUpgraded() const { return stableUpgraded; }
    bool FarmUpgraded() const { return farmUpgraded; }
    int FreeRunLives() const { return freeRunLives; }
    AreaReward AreaUnlocked() const { return areaUnlocked; }
    const std::vector<Accessory>& AccessoriesUnlocked() const { return accessoriesUnlocked; }

    // For logs.
    std::string ToString() const;

private:
    int horseshoes;
    int gems;
    int horseUnlocked;
    bool stableUnlocked;
    bool stableUpgraded;
    bool farmUpgraded;
    int freeRunLives;
    AreaReward areaUnlocked;
    std::vector<Accessory> accessoriesUnlocked;
};

}
