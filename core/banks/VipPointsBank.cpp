/*
 * Turns a points total into a VIP level with the XP bank's static lookups over its own bound
 * table. Only the points are stored; the level is worked out from them at construction. Changes
 * store the points and raise VipPointsChanged before vipLevel is updated, so listeners of that
 * first event still read the old level.
 */
#include "core/banks/VipPointsBank.h"

#include "core/tables/DifficultyCurves.h"
#include "core/banks/SaturatingAdd.h"
#include "core/banks/XPandLevelBank.h"

#include "engine/prefs/ProtectedStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

VipPointsBank::VipPointsBank(engine::prefs::ProtectedStore& store)
    : store(store), vipLevelBounds(DifficultyCurves::VipLevelCurve) {
    vipPoints = store.GetInt(VIP_POINTS_KEY, 0);
    vipLevel = CalculateVipLevel();
}

// Given bounds 0, 100 and 300, for example, 150 points give 2 in the XP bank's rule and VIP level
// 1 here. Negative points would give -1, hence the max.
int VipPointsBank::CalculateVipLevel() const {
    // The level rule of the XP bank less one: VIP levels start at 0.
    return std::max(0, XPandLevelBank::CalculateLevel(vipPoints, vipLevelBounds) - 1);
}

int VipPointsBank::CalcLowerVipPointBound() const {
    return XPandLevelBank::CalculateLowerXPBound(vipPoints, vipLevelBounds);
}

int VipPointsBank::CalcUpperVipPointBound() const {
    return XPandLevelBank::CalculateUpperXPBound(vipPoints, vipLevelBounds);
}

void VipPointsBank::GrantPoints(int pointsToAdd) {
    if (pointsToAdd < 0) return;
    // Reaching the last bound already gives the top level, so the points need not go beyond it.
    vipPoints = std::clamp(SaturatingAdd(vipPoints, pointsToAdd), 0, vipLevelBounds.back());
    StorePoints();
    VipPointsChanged.Raise(*this);
    const int level = CalculateVipLevel();
    if (level != vipLevel) {
        vipLevel = level;
        VipLevelChanged.Raise(*this, IntIdEventArgs(level));
        VipPointsChanged.Raise(*this);
    }
}

void VipPointsBank::SetVIPLevel(int level) {
    if (level < 0 || level >= static_cast<int>(vipLevelBounds.size())) return;
    // This can lower the points too, and VipLevelChanged is raised even for the level already
    // held.
    vipPoints = vipLevelBounds[static_cast<std::size_t>(level)];
    StorePoints();
    VipPointsChanged.Raise(*this);
    vipLevel = level;
    VipLevelChanged.Raise(*this, IntIdEventArgs(level));
}

void VipPointsBank::StorePoints() const { store.SetInt(VIP_POINTS_KEY, vipPoints); }

}
