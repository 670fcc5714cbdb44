/*
 * Keeps a catalogue row's promotion flag in step with the protected store. The remaining fields
 * are plain values taken from the constructor's arguments.
 */
#include "core/tables/HorseCurveData.h"

#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

HorseCurveData::HorseCurveData(engine::prefs::ProtectedStore& store, int id, std::string name, int playerLevel, int stableLevel, int cost, float timeDelay,
                               bool vipHorse, int vipLevel, int gemUnlockCost, bool eventRewardHorse)
    : HorseID(id),
      Name(std::move(name)),
      LevelUnlocked(playerLevel),
      StableLevelReq(stableLevel),
      Cost(cost),
      AddTimeDelay(timeDelay),
      VipHorse(vipHorse),
      VipLevelReq(vipLevel),
      GemUnlockCost(gemUnlockCost),
      EventReward(eventRewardHorse),
      store(store) {
    // Runs in the body because the store key needs HorseID already set. An id with no stored flag
    // gets false written here.
    SetPromoUnlocked(PromoUnlocked());
}

bool HorseCurveData::PromoUnlocked() {
    promoUnlocked = store.GetBool(PromoKey(), false);
    return promoUnlocked;
}

void HorseCurveData::SetPromoUnlocked(bool value) {
    promoUnlocked = value;
    store.SetBool(PromoKey(), value);
}

// HorseID 7 gives "PromoUnlocked_7"; rows with equal ids share one flag.
std::string HorseCurveData::PromoKey() const { return promoUnlockedPrefix + std::to_string(HorseID); }

}
