/*
 * Works out levels from XP by binary search in ascending bound tables, for the player and for each
 * stable slot. All level and bound lookups rest on FirstBoundAbove, and the static functions over
 * it take any such table, which is how VipPointsBank shares them. Adding XP clamps, stores, raises
 * the XP event and then compares levels, so a level event follows the stored value. The player's
 * level is cached to detect a change; a horse's level is recomputed on demand.
 */
#include "core/banks/XPandLevelBank.h"

#include "core/tables/DifficultyCurves.h"
#include "core/banks/SaturatingAdd.h"
#include "core/hub/StableSlots.h"

#include "engine/prefs/Stores.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {

// The first index whose bound is above xp; the length when xp is at or above every bound.
std::size_t FirstBoundAbove(int xp, std::span<const int> bounds) {
    // upper_bound looks for a strictly greater bound, so XP equal to a bound counts as having
    // reached it.
    return static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), xp) - bounds.begin());
}

}

XPandLevelBank::XPandLevelBank(engine::prefs::Stores& stores)
    : stores(stores),
      playerLevelBounds(DifficultyCurves::PlayerXPandLevelCurve),
      horseLevelBounds(DifficultyCurves::HorseXPandLevelCurve) {
    playerXP = stores.Protected().GetInt(PLAYER_XP_KEY, 0);
    // Needs the XP loaded just above; a wrong cached level would raise a false level change on the
    // next add.
    playerLevel = CalcPlayerLevel();
    horseXP = PadArray(stores.Arrays().GetIntArray(HORSE_XP_KEY, 0, MAX_STABLE_SLOTS), MAX_STABLE_SLOTS, 0);
}

int XPandLevelBank::CalcPlayerLevel() const { return CalculateLevel(playerXP, playerLevelBounds); }

int XPandLevelBank::CalcPlayerLowerXPBound() const { return CalculateLowerXPBound(playerXP, playerLevelBounds); }

int XPandLevelBank::CalcUpperXPBound() const { return CalculateUpperXPBound(playerXP, playerLevelBounds); }

// The index equals the number of bounds reached, which is the level: with bounds 0, 100 and 300,
// XP 99 gives 1, 100 gives 2 and 300 gives 3. Negative XP gives 0.
int XPandLevelBank::CalculateLevel(int xp, std::span<const int> levelBounds) {
    return static_cast<int>(FirstBoundAbove(xp, levelBounds));
}

int XPandLevelBank::CalculateLowerXPBound(int xp, std::span<const int> levelBounds) {
    // Short tables are dealt with first because size() - 2 below would wrap around in unsigned
    // arithmetic.
    if (levelBounds.size() < 2) return levelBounds.empty() ? 0 : levelBounds.front();
    std::size_t i = FirstBoundAbove(xp, levelBounds);
    // At the top the last interval is reused, so that it keeps a width: with bounds 0, 100 and
    // 300, XP 300 gives 100 to 300 rather than 300 to 300.
    if (i == levelBounds.size()) return levelBounds[levelBounds.size() - 2];
    return i == 0 ? levelBounds.front() : levelBounds[i - 1];
}

int XPandLevelBank::CalculateUpperXPBound(int xp, std::span<const int> levelBounds) {
    if (levelBounds.empty()) return 0;
    std::size_t i = FirstBoundAbove(xp, levelBounds);
    if (i == levelBounds.size()) return levelBounds.back();
    return levelBounds[i];
}

void XPandLevelBank::AddPlayerXP(int xpToAdd) {
    if (xpToAdd < 0) return;
    // XP stops one above the last bound, where the level is already the highest: if that bound is
    // 300, 290 plus 50 becomes 301. The saturating add keeps the sum from overflowing before the
    // clamp sees it.
    playerXP = std::clamp(SaturatingAdd(playerXP, xpToAdd), 0, playerLevelBounds.back() + 1);
    stores.Protected().SetInt(PLAYER_XP_KEY, playerXP);
    PlayerXPValueChanged.Raise(*this);
    const int level = CalcPlayerLevel();
    if (level != playerLevel) {
        // Updated before the event, so its listeners read the new level from PlayerLevel.
        // Listeners of the XP event above still get the old one there, but the new one from
        // CalcPlayerLevel.
        playerLevel = level;
        PlayerLevelChanged.Raise(*this, IntIdEventArgs(level));
    }
}

int XPandLevelBank::GetHorseXP(int horseID) const {
    return IsStableSlot(horseID) ? horseXP[static_cast<std::size_t>(horseID)] : 0;
}

int XPandLevelBank::CalcHorseLevel(int horseID) const {
    return IsStableSlot(horseID) ? CalculateLevel(GetHorseXP(horseID), horseLevelBounds) : 0;
}

int XPandLevelBank::CalcHorseLevelWith(int horseID, int moreXP) const {
    if (!IsStableSlot(horseID)) return 0;
    // A preview that changes nothing. It needs no XP cap, since the level cannot exceed the
    // table's length; a negative amount counts as 0.
    return CalculateLevel(SaturatingAdd(GetHorseXP(horseID), std::max(0, moreXP)), horseLevelBounds);
}

int XPandLevelBank::CalcHorseLowerXPBound(int horseID) const {
    return IsStableSlot(horseID) ? CalculateLowerXPBound(GetHorseXP(horseID), horseLevelBounds) : 0;
}

int XPandLevelBank::CalcHorseUpperXPBound(int horseID) const {
    return IsStableSlot(horseID) ? CalculateUpperXPBound(GetHorseXP(horseID), horseLevelBounds) : 0;
}

void XPandLevelBank::AddHorseXP(int horseID, int xpToAdd) {
    if (xpToAdd < 0 || !IsStableSlot(horseID)) return;
    // Must be read before the XP changes, as no horse level is cached to compare with afterwards.
    const int levelBefore = CalcHorseLevel(horseID);
    int& xp = horseXP[static_cast<std::size_t>(horseID)];
    xp = std::clamp(SaturatingAdd(xp, xpToAdd), 0, horseLevelBounds.back() + 1);
    StoreHorseXP();
    HorseXPValueChanged.Raise(*this, IntIdEventArgs(horseID));
    if (CalcHorseLevel(horseID) != levelBefore) HorseLevelChanged.Raise(*this, IntIdEventArgs(horseID));
}

void XPandLevelBank::IncreaseHorseLevel(int horseID) {
    if (!IsStableSlot(horseID)) return;
    const int level = CalcHorseLevel(horseID);
    // The level is also the index of the next bound: with bounds 0, 100 and 300, XP 150 is level
    // 2, so the target is 300 and 150 is added. At the table's length there is no next bound.
    if (level >= static_cast<int>(horseLevelBounds.size())) return;
    // A damaged store can hold a negative XP (level 0); the next level is then level 1.
    const int target = horseLevelBounds[static_cast<std::size_t>(level)];
    AddHorseXP(horseID, std::max(0, target - GetHorseXP(horseID)));
}

int XPandLevelBank::GetLowestXPHorse(StablesQuery& stablesModel) const {
    const int owned = std::min(stablesModel.GetOwnedStablesCount(), MAX_STABLE_SLOTS);
    int best = -1;
    for (int slot = 0; slot < owned; ++slot) {
        if (stablesModel.GetHorseInStable(slot) < 0 || stablesModel.IsHorseBeingAdded(slot)) continue;
        // The strict comparison keeps the earlier slot on a tie: XP 30, 10, 10 picks slot 1.
        if (best < 0 || GetHorseXP(slot) < GetHorseXP(best)) best = slot;
    }
    return best;
}

void XPandLevelBank::ResetHorseXP(int horseID) {
    if (!IsStableSlot(horseID)) return;
    horseXP[static_cast<std::size_t>(horseID)] = 0;
    StoreHorseXP();
}

void XPandLevelBank::StoreHorseXP() const { stores.Arrays().SetIntArray(HORSE_XP_KEY, horseXP); }

}
