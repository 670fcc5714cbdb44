#pragma once

#include "core/common/IntIdEventArgs.h"

#include "engine/core/Event.h"

#include <span>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// VIP points ("VipPoints", protected store) and the VIP level they give (0..9).
class VipPointsBank {
public:
    static constexpr const char* VIP_POINTS_KEY = "VipPoints";

    explicit VipPointsBank(engine::prefs::ProtectedStore& store);

    int VipPoints() const { return vipPoints; }
    int VipLevel() const { return vipLevel; }
    int CalculateVipLevel() const;
    int CalcLowerVipPointBound() const;
    int CalcUpperVipPointBound() const;

    // A negative amount is ignored; points stop at the last bound. A level change raises
    // VipLevelChanged and then VipPointsChanged again, so that a listener reading VipLevel
    // sees the new level.
    void GrantPoints(int pointsToAdd);
    // Sets the points to the start of a VIP level (0..9; anything else is ignored).
    void SetVIPLevel(int level);

    engine::Event<VipPointsBank&> VipPointsChanged;
    engine::Event<VipPointsBank&, const IntIdEventArgs&> VipLevelChanged; // ID = new level

private:
    void StorePoints() const;

    engine::prefs::ProtectedStore& store;
    int vipLevel = 0;
    int vipPoints = 0;
    std::span<const int> vipLevelBounds;
};

}
