#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/banks/StablesQuery.h"

#include "engine/core/Event.h"

#include <span>
#include <vector>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {

// The player's XP and level ("GlobalXP", protected store) and each horse's XP and level
// ("HorseXP", array store, one entry per stable slot). Levels come from the bound tables.
class XPandLevelBank {
public:
    static constexpr const char* PLAYER_XP_KEY = "GlobalXP";
    static constexpr const char* HORSE_XP_KEY = "HorseXP";

    explicit XPandLevelBank(engine::prefs::Stores& stores);

    int PlayerLevel() const { return playerLevel; }
    int GetPlayerXP() const { return playerXP; }
    int CalcPlayerLevel() const;
    int CalcPlayerLowerXPBound() const;
    int CalcUpperXPBound() const;

    // Over an ascending bound table whose first entry is 0: the level is the first index i
    // with xp < B[i] (the table's length at or above every bound); the lower and upper
    // bounds are B[i-1] and B[i] (the last two bounds at the top).
    static int CalculateLevel(int xp, std::span<const int> levelBounds);
    static int CalculateLowerXPBound(int xp, std::span<const int> levelBounds);
    static int CalculateUpperXPBound(int xp, std::span<const int> levelBounds);

    // A negative amount is ignored. Several levels crossed in one add raise one level change.
    void AddPlayerXP(int xpToAdd);

    // Slots outside 0..19 read 0 and are not changed.
    int GetHorseXP(int horseID) const;
    int CalcHorseLevel(int horseID) const;
    // The level the slot's horse reaches with that much more XP.
    int CalcHorseLevelWith(int horseID, int moreXP) const;
    int CalcHorseLowerXPBound(int horseID) const;
    int CalcHorseUpperXPBound(int horseID) const;
    void AddHorseXP(int horseID, int xpToAdd);
    // Adds exactly the XP that makes the slot's horse the next level; nothing at the top.
    void IncreaseHorseLevel(int horseID);
    // The owned slot holding a (delivered) horse with the least XP, the lowest slot on a
    // tie; -1 when none qualifies.
    int GetLowestXPHorse(StablesQuery& stablesModel) const;
    // Used when a horse is sold: no event.
    void ResetHorseXP(int horseID);

    engine::Event<XPandLevelBank&> PlayerXPValueChanged;
    engine::Event<XPandLevelBank&, const IntIdEventArgs&> PlayerLevelChanged; // ID = new level
    engine::Event<XPandLevelBank&, const IntIdEventArgs&> HorseXPValueChanged; // ID = slot
    engine::Event<XPandLevelBank&, const IntIdEventArgs&> HorseLevelChanged;   // ID = slot

private:
    void StoreHorseXP() const;

    engine::prefs::Stores& stores;
    int playerLevel = 1;
    int playerXP = 0;
    std::span<const int> playerLevelBounds;
    std::vector<int> horseXP;
    std::span<const int> horseLevelBounds;
};

}
