/*
 * Draws once per player whether the trails are given, and keeps the outcome in the protected
 * store.
 */
#include "horses/records/AndroidTrailAwarder.h"

#include "core/tables/Accessory.h"
#include "horses/records/UnlockedAccessoryHolder.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend::MainScene {

void AndroidTrailAwarder::Awake() {
    engine::Runtime& rt = runtime();
    const bool ios = rt.GetPrefs().GetString(PLATFORM_KEY, "") == IOS;
    const bool amazon = rt.Single<engine::device::DeviceInfo>().installerName == AMAZON_INSTALLER;
    if (!ios && !amazon) {
        auto& secure = rt.GetProtectedPrefs();
        if (secure.HasKey(TRAIL_AWARDED)) {
            // A stored outcome is only read back; the trails are not unlocked again.
            trailAwarded = secure.GetBool(TRAIL_AWARDED, false);
        } else {
            // The draw lies between 0 and 100, so 42 wins and 75 does not.
            trailAwarded = rt.GetRandom().Range(0.0f, 100.0f) <= TRAIL_AWARD_PERCENTAGE;
            // A loss is stored too, otherwise the next visit would draw again.
            secure.SetBool(TRAIL_AWARDED, trailAwarded);
            if (trailAwarded) AwardTrails();
        }
    }
    engine::Object::Destroy(this);
}

void AndroidTrailAwarder::AwardTrails() {
    auto& unlocks = runtime().Single<UnlockedAccessoryHolder>();
    // Walks the enum values, so the trails must stay consecutive from BLUE to WHITE.
    for (int trail = static_cast<int>(TrailAccessory::BLUE); trail <= static_cast<int>(TrailAccessory::WHITE); ++trail)
        unlocks.UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, trail));
}

}
